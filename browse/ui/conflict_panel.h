#pragma once

#include "vault/seed_packet.h"

#include <QWidget>

class QLabel;
class SectionLabel;

// Heads a seed's page when another seed carries its Id: says that both are kept, then lists the
// files that hold this seed and those that hold the other, each under its location's name.
class ConflictPanel : public QWidget {
    Q_OBJECT
public:
    ConflictPanel(const SeedPacket& packet, QWidget* parent = nullptr);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    // `pathName`: the object name of the files' path labels.
    void addFiles(SectionLabel* title, const QStringList& files, const QString& pathName);
    void retranslate();

    QLabel* title_;
    QLabel* message_;
    SectionLabel* thisFiles_;
    SectionLabel* otherFiles_;
};
