#pragma once

#include "storage/location_discovery.h"
#include "storage/ui/storage_jobs.h"

#include <QWidget>

#include <memory>
#include <optional>

class ExportCard;
class IconButton;
class ImportZone;
class ScanCancellation;
class LocationsSection;
class NoticeBox;
class PreferenceStore;
class CopyRepairAction;
class SummaryCard;
class TitledCard;
class TopBar;

// The storage tab: how many packets are stored, the storage locations with the boxes that decide
// where new packets are written, adding and opening folders, rediscovering media, backups out
// and files in. It discovers the locations once the window is up, shown or not, and stores the
// selection; each later visit reloads the packets and discovers again. While it lives it reloads
// the packets whenever packetsChanged moves. Discovery, loading, import and export run on
// workers; their results are applied only while the screen exists.
class StorageScreen : public QWidget {
    Q_OBJECT
public:
    // `discovery` says where mounted media are looked for and how long a volume may take.
    explicit StorageScreen(DiscoveryOptions discovery = {}, QWidget* parent = nullptr);
    ~StorageScreen() override;

protected:
    void showEvent(QShowEvent* event) override;

private:
    void reloadPackets();
    void applyPackets(QList<SeedPacket> packets);
    void discover(std::optional<QStringList> previousPaths);
    void applyDiscovery(const LocationSet& set, const std::optional<QStringList>& previousPaths);
    void refreshLocations();
    void toggle(int index);
    void announceFoundPackets(const QString& locationPath);
    void addFolder();
    void openFolder(int index);
    void startExport(BackupFormat format);
    void finishExport(const ExportResult& result);
    void pickImportFile();
    void importDropped(const QStringList& paths);
    void startImport(const QString& path, ImportSource source);
    void finishImport(const std::optional<ImportResult>& result);
    void setImporting(bool importing);
    void setExporting(bool exporting);
    void saveSelection();
    void showStoreError(const std::exception& error);
    void updateTabOrder();
    void retranslate();
    PreferenceStore& prefs() const;

    DiscoveryOptions discoveryOptions_;
    QList<SeedPacket> packets_; // the summary shows "..." until the first load ends
    bool packetLoadRunning_ = false;
    bool reloadAgain_ = false; // a reload was asked while one ran
    LocationSet locations_;
    bool loadingLocations_ = false;
    bool discovered_ = false;
    bool resultUnseen_ = false; // a discovery ended while the screen was hidden
    bool exporting_ = false;
    bool importing_ = false;
    // The reading of the photo or PDF being imported, if it is one: Cancel and closing the screen
    // end its decoder process.
    std::shared_ptr<ScanCancellation> importCancellation_;

    TopBar* topBar_;
    IconButton* refresh_;
    SummaryCard* summary_;
    CopyRepairAction* copyRepair_;
    LocationsSection* locationsSection_;
    ExportCard* exportCard_;
    TitledCard* importCard_;
    ImportZone* importZone_;
    NoticeBox* warning_;
};
