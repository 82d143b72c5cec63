#pragma once

#include "vault/seed_packet.h"

#include <QWidget>

class QLabel;
class QVBoxLayout;

// The versions of a seed whose copies carry other labels or dates: one card per version with
// the fields that tell them apart and where each lies, and "Keep this version everywhere". Only
// the user can tell which label is right, so the repair never picks one.
class SeedVersionsPanel : public QWidget {
    Q_OBJECT
public:
    explicit SeedVersionsPanel(QWidget* parent = nullptr);

    // Shows the versions of `packet` (hidden when it has one version only).
    void setPacket(const SeedPacket& packet);

Q_SIGNALS:
    // The user picked this version (the packet with that version's label and date).
    void keepRequested(const SeedPacket& version);

private:
    QWidget* versionCard(const SeedPacket& version, const QStringList& locations, bool own,
                         bool labelsDiffer, bool datesDiffer);
    void retranslate();

    SeedPacket packet_;
    QLabel* title_;
    QLabel* message_;
    QVBoxLayout* cards_;
};
