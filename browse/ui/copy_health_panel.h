#pragma once

#include "storage/copy_health.h"
#include "storage/file_layer.h"
#include "ui/tone.h"
#include "vault/seed_packet.h"

#include <QWidget>

#include <functional>

class NoticeBox;
class PacketStore;
class QPushButton;
class SeedVersionsPanel;
class QVBoxLayout;
class SectionLabel;

// The packet's copies in the selected locations: one row per location with its state (identical,
// different, missing), and the action that writes the packet's own text where it is missing or
// differs only in layout; when copies carry other labels or dates, the versions instead, each
// with "Keep this version everywhere". It starts from what the listing found and scans the
// selected folders again on every packet change; scans and writes run on workers.
class CopyHealthPanel : public QWidget {
    Q_OBJECT
public:
    // `files`: where packet files are read and written.
    CopyHealthPanel(const SeedPacket& packet, FileLayer& files, QWidget* parent = nullptr);

    const CopyHealth& health() const { return health_; }

Q_SIGNALS:
    // The rows show the result of a scan that has just answered.
    void healthShown();

private:
    void reload();
    void apply(const QStringList& selectedPaths);
    void copyToMissing();
    void askToKeep(const SeedPacket& version);
    using CopyWork = QStringList (PacketStore::*)(const SeedPacket&, const QStringList&) const;
    void runCopy(CopyWork work, const SeedPacket& packet);
    void finishCopy(Tone tone, std::function<QString()> text);
    void showNotice();
    void rebuildRows();
    void retranslate();

    SeedPacket packet_;
    FileLayer* files_;
    CopyHealth health_;
    bool known_ = false; // health_ holds a scan's answer
    bool loading_ = false;
    bool reloadAgain_ = false;
    bool copying_ = false;
    SectionLabel* title_;
    QWidget* rows_;
    QVBoxLayout* rowsLayout_;
    SeedVersionsPanel* versions_;
    QPushButton* copy_;
    NoticeBox* notice_ = nullptr;
    Tone noticeTone_ = Tone::Success;
    std::function<QString()> noticeText_; // again in the current language after a change
};
