/*
 * Ties the storage widgets to location discovery, the packet list, export and import. Discovery
 * fills locations_, then the selection is saved and the packets are reloaded; toggling, adding a
 * folder, an import and the shared packetsChanged counter also lead to reloadPackets, whose result
 * feeds the summary and the repair action. Slow work runs as screen tasks whose callbacks update
 * the members. loadingLocations_, packetLoadRunning_, exporting_ and importing_ each hold back a
 * second run of their kind, so both the success and the error callback of a task have to clear its
 * flag.
 */
#include "storage/ui/storage_screen.h"

#include "i18n/translate.h"
#include "lock/clock.h"
#include "platform/clipboard.h"
#include "platform/file_drop.h"
#include "platform/openers.h"
#include "platform/pickers.h"
#include "platform/preference_store.h"
#include "platform/service_registry.h"
#include "scan/decoder_client.h"
#include "storage/copy_health.h"
#include "storage/location_opener.h"
#include "storage/location_selection.h"
#include "storage/packets_changed.h"
#include "storage/ui/copy_repair_action.h"
#include "storage/ui/export_card.h"
#include "storage/ui/import_zone.h"
#include "storage/ui/location_tile.h"
#include "storage/ui/locations_section.h"
#include "storage/ui/storage_message.h"
#include "storage/ui/summary_card.h"
#include "storage/ui/titled_card.h"
#include "ui/appearance.h"
#include "ui/file_filters.h"
#include "ui/first_frame.h"
#include "ui/floating_message.h"
#include "ui/icon_button.h"
#include "ui/icons.h"
#include "ui/notice_box.h"
#include "ui/screen_task.h"
#include "ui/top_bar.h"
#include "ui/widgets.h"

#include <QHBoxLayout>
#include <QScrollArea>
#include <QShowEvent>
#include <QTimeZone>
#include <QVBoxLayout>

namespace {
constexpr std::chrono::seconds pathCopiedDuration(2);

QStringList connectedPaths(const LocationSet& set) {
    QStringList paths;
    for (const StorageLocation& location : set.locations)
        if (location.connected)
            paths.append(location.path);
    return paths;
}

// A drive plugged back in counts as new, though its tile stayed listed while it was away.
int countNew(const LocationSet& set, const QStringList& previousPaths) {
    // With /a and /b connected before and /a, /b and /c now, the count is 1. A location that went
    // away does not lower it.
    int count = 0;
    for (const QString& path : connectedPaths(set))
        if (!previousPaths.contains(path))
            ++count;
    return count;
}

// No selection could be resolved (no documents folder): no location to judge the copies by.
QStringList judgedPaths(const PreferenceStore& prefs) {
    // Caught here because applyPackets calls this halfway through its update: an exception would
    // leave the new packets in place with the old health and repair counts.
    try {
        return selectedLocationPaths(prefs);
    } catch (const std::exception&) {
        return {};
    }
}

QString refreshMessage(int newLocations) {
    if (newLocations < 1)
        return translate(QStringLiteral("storage_refresh_none"));
    return translate(QStringLiteral("storage_refresh_new"),
                     {{QStringLiteral("n"), QString::number(newLocations)}});
}
} // namespace

StorageScreen::StorageScreen(DiscoveryOptions discovery, QWidget* parent)
    : QWidget(parent)
    , discoveryOptions_(std::move(discovery))
    , topBar_(new TopBar(QString(), this))
    , refresh_(new IconButton(icons::refresh, topBar_))
    , summary_(new SummaryCard)
    , copyRepair_(new CopyRepairAction)
    , locationsSection_(new LocationsSection)
    , exportCard_(new ExportCard)
    , importCard_(new TitledCard)
    , importZone_(new ImportZone(importCard_))
    , warning_(new NoticeBox(icons::info, Tone::Warning)) {
    setObjectName(QStringLiteral("storageScreen"));
    refresh_->setObjectName(QStringLiteral("storageRefresh"));
    topBar_->addAction(refresh_);
    importCard_->setObjectName(QStringLiteral("importCard"));
    importCard_->body()->addWidget(importZone_);
    warning_->setObjectName(QStringLiteral("storageWarning"));

    auto* content = new QWidget;
    auto* column = new QVBoxLayout(content);
    column->setContentsMargins(24, 8, 24, 32);
    column->setSpacing(20);
    // The cards made without a parent get one here: a layout installed on `content` makes it the
    // parent of what is added. Those in the row below follow when the row joins the column.
    column->addWidget(summary_);
    column->addWidget(copyRepair_);
    column->addWidget(locationsSection_);
    auto* cards = new QHBoxLayout;
    cards->setSpacing(16);
    cards->addWidget(exportCard_, 1);
    cards->addWidget(importCard_, 1);
    column->addLayout(cards);
    column->addWidget(warning_);
    column->addStretch();
    auto* page = new QVBoxLayout(this);
    page->setContentsMargins(0, 0, 0, 0);
    page->setSpacing(0);
    page->addWidget(topBar_);
    page->addWidget(makePageScrollArea(content, this), 1);

    connect(refresh_, &IconButton::clicked, this, &StorageScreen::refreshLocations);
    connect(locationsSection_, &LocationsSection::toggleRequested, this, &StorageScreen::toggle);
    connect(locationsSection_, &LocationsSection::openRequested, this, &StorageScreen::openFolder);
    connect(locationsSection_, &LocationsSection::addFolderRequested, this,
            &StorageScreen::addFolder);
    connect(exportCard_, &ExportCard::exportRequested, this, &StorageScreen::startExport);
    connect(importZone_, &ImportZone::activated, this, &StorageScreen::pickImportFile);
    // Only the reading of a photo or a PDF stops; a backup being imported goes on to its answer.
    connect(importZone_, &ImportZone::cancelRequested, this,
            [this] { importCancellation_->cancel(); });
    // Changes made elsewhere reach the list through this counter; the repair action raises it too
    // when a run ends.
    connect(&packetsChanged(), &PacketChangeCounter::changed, this, &StorageScreen::reloadPackets);
    // The drop service is optional, hence find and not get. Without it the zone still works by
    // click and by key.
    if (auto* drops = services().find<FileDropTarget>())
        drops->watch(
            importZone_, [this](const QStringList& paths) { importDropped(paths); },
            [this](bool hovering) { importZone_->setDraggingOver(hovering && !importing_); });

    retranslate();
    onAppearanceChanged(this, [this] { retranslate(); });
    updateTabOrder();
    // Whether or not the tab is ever shown: on a first start the encrypt wizard and the sheet
    // export need the selection that discovery stores.
    runAfterFirstFrame(this, [this] {
        // Opening the screen may have started or even finished a discovery before this runs; a
        // second one would only repeat it.
        if (!discovered_ && !loadingLocations_)
            discover(std::nullopt);
    });
}

StorageScreen::~StorageScreen() {
    // The pointer is null until the first import. Cancelling stops the reading of a photo or a PDF
    // whose answer would have no screen left to show it.
    if (importCancellation_)
        importCancellation_->cancel();
}

PreferenceStore& StorageScreen::prefs() const {
    return services().get<PreferenceStore>();
}

void StorageScreen::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    if (event->spontaneous())
        return; // the window came back; the screen itself was not opened again
    // Done on each opening, also when the discovery below is skipped.
    reloadPackets();
    // A result nobody has seen yet (the one made at start) is fresh enough for this visit.
    if (loadingLocations_ || std::exchange(resultUnseen_, false))
        return;
    discover(std::nullopt);
}

// Merges overlapping requests. While a load runs, a request only sets reloadAgain_, and the end of
// that load starts one more. Three requests during one load thus cost one further load, and that
// one starts after the last of them, so the list does not stay behind a change.
void StorageScreen::reloadPackets() {
    if (packetLoadRunning_) {
        reloadAgain_ = true;
        return;
    }
    packetLoadRunning_ = true;
    runScreenTask(
        this, loadPacketsJob(prefs()),
        [this](QList<SeedPacket> packets) { applyPackets(std::move(packets)); },
        [this](const QString&) {
            // The previous list stays (and the "..." line before the first load).
            packetLoadRunning_ = false;
            // A request that came during the failed load is still owed. The flag is cleared as it
            // is read, so a load that keeps failing is not repeated without end.
            if (std::exchange(reloadAgain_, false))
                reloadPackets();
        });
}

void StorageScreen::applyPackets(QList<SeedPacket> packets) {
    // Cleared before the call at the end, which would otherwise only note another request and
    // start nothing.
    packetLoadRunning_ = false;
    packets_ = std::move(packets);
    summary_->setCount(static_cast<int>(packets_.size()));
    // Read now and not when the load began, because the selection may have changed meanwhile. The
    // summary and the repair action get the same paths, so their counts are judged alike.
    const QStringList selected = judgedPaths(prefs());
    summary_->setUnhealthyCount(countUnhealthy(packets_, selected));
    copyRepair_->setPackets(packets_, selected);
    if (std::exchange(reloadAgain_, false))
        reloadPackets();
}

// `previousPaths` holds the paths listed before a refresh, nothing when the screen opens.
void StorageScreen::discover(std::optional<QStringList> previousPaths) {
    loadingLocations_ = true;
    locations_ = {};
    refresh_->setBusy(true);
    locationsSection_->setLoading();
    // discoverLocations is called here on the UI thread and given the pool for its work; its
    // outcome is then watched, where runScreenTask would be handed a whole job to run.
    watchScreenTask(
        this, discoverLocations(prefs(), discoveryOptions_, &screenTaskPool()),
        [this, previousPaths = std::move(previousPaths)](const LocationSet& set) {
            applyDiscovery(set, previousPaths);
        },
        [this](const QString& message) {
            // The stored selection stays as it was; the list shows what it showed.
            loadingLocations_ = false;
            refresh_->setBusy(false);
            locationsSection_->setLocations(locations_);
            showStorageMessage(this, errorLine(message), true);
        });
}

void StorageScreen::applyDiscovery(const LocationSet& set,
                                   const std::optional<QStringList>& previousPaths) {
    loadingLocations_ = false;
    discovered_ = true;
    // A result that arrives while the screen is hidden is kept for the next opening, which then
    // skips its own discovery once.
    resultUnseen_ = !isVisible();
    refresh_->setBusy(false);
    locations_ = set;
    locationsSection_->setLocations(locations_);
    // setLocations has replaced the tiles, so the earlier chain no longer covers the controls in
    // the list. addFolder needs the same step.
    updateTabOrder();
    // Saved before the reload, because the load job copies the preferences and finds the packet
    // folders through that copy. In the other order it would read the previous selection.
    saveSelection();
    reloadPackets();
    // A refresh gets an answer even when it found nothing new; a discovery on opening stays
    // silent.
    if (previousPaths)
        showStorageMessage(this, refreshMessage(countNew(locations_, *previousPaths)), false);
}

void StorageScreen::refreshLocations() {
    if (loadingLocations_)
        return;
    // The argument is built before discover empties locations_; afterwards the old paths could no
    // longer be compared with the new ones.
    discover(connectedPaths(locations_));
}

void StorageScreen::saveSelection() {
    // The error ends here, so that applyDiscovery still goes on to reload the packets when the
    // selection could not be written.
    try {
        saveLocationSelection(prefs(), locations_);
    } catch (const StoreError& error) {
        showStoreError(error);
    }
}

// A preference that could not be written: the ticks on screen are not what the next start
// will find, so the user is told rather than left to discover it.
void StorageScreen::showStoreError(const std::exception& error) {
    showStorageMessage(this, errorLine(QString::fromUtf8(error.what())), true);
}

void StorageScreen::toggle(int index) {
    bool selected = false;
    try {
        selected = toggleLocation(prefs(), locations_, index);
    } catch (const StoreError& error) {
        showStoreError(error);
    }
    // The tile does not tick itself, so it is set from the selection as it stands after the call,
    // also when the write failed.
    locationsSection_->setTicked(index, locations_.selection.contains(index));
    // Still false when toggleLocation threw, so the error message is not followed by one about
    // found packets.
    if (selected)
        announceFoundPackets(locations_.locations.at(index).path);
    reloadPackets();
}

// A large folder takes a while to list: counted on a worker, told when known.
void StorageScreen::announceFoundPackets(const QString& locationPath) {
    // The job holds its own copy of the path and does not read locations_, which a discovery may
    // replace while the folder is being counted.
    runScreenTask(
        this, [locationPath] { return announcePacketFiles(locationPath); },
        [this](int found) {
            if (found > 0)
                showStorageMessage(this, seedsFoundMessage(found), false);
        },
        [](const QString&) {}); // an unreadable folder: the packet list says what is there
}

void StorageScreen::addFolder() {
    try {
        // False leaves the screen as it was. After a StoreError the method goes on, so that tiles,
        // tab order and packets follow whatever locations_ now holds.
        if (!addCustomFolder(prefs(), services().get<FolderPicker>(), locations_))
            return;
    } catch (const StoreError& error) {
        showStoreError(error);
    }
    locationsSection_->setLocations(locations_);
    updateTabOrder();
    reloadPackets();
}

void StorageScreen::openFolder(int index) {
    // locations_ is empty while a discovery runs and may be shorter after it, so an index is
    // checked before it is used.
    if (index < 0 || index >= locations_.locations.size())
        return;
    const OpenFolderResult result =
        openLocationFolder(locations_.locations[index].path, services().get<FolderOpener>(),
                           services().get<Clipboard>());
    if (!result.opened)
        showFloatingMessage(this, MessageKind::Success, pathCopiedMessage(result.target),
                            pathCopiedDuration);
}

void StorageScreen::startExport(BackupFormat format) {
    if (exporting_)
        return;
    // Both refusals come before setExporting(true), so they can return without having to undo it.
    if (packets_.isEmpty()) {
        showStorageMessage(this, translate(QStringLiteral("storage_no_seeds")), true);
        return;
    }
    if (locations_.selection.isEmpty()) {
        showStorageMessage(this, translate(QStringLiteral("storage_select_media")), true);
        return;
    }
    setExporting(true);
    // The clock is read once: the job answers each question for the time with this value, however
    // long the writing takes.
    const QDateTime now = QDateTime::fromMSecsSinceEpoch(appClock().nowMs(), QTimeZone::utc());
    runScreenTask(
        this, exportBackupJob(packets_, locations_.selectedPaths(), format, now),
        [this](ExportResult result) { finishExport(result); },
        [this](const QString& message) {
            setExporting(false);
            showStorageMessage(this,
                               translate(QStringLiteral("storage_export_error")) +
                                   QStringLiteral(": ") + message,
                               true);
        });
}

void StorageScreen::finishExport(const ExportResult& result) {
    setExporting(false);
    if (const std::optional<ExportMessage> message = exportResultMessage(result))
        showStorageMessage(this, message->text, message->isError);
    else // no location took the file: saying nothing would read as success
        showStorageMessage(this,
                           translate(QStringLiteral("storage_export_error")) + QLatin1Char('\n') +
                               missedLocationsNote(result.missed),
                           true);
}

void StorageScreen::pickImportFile() {
    if (importing_)
        return;
    // Set before the picker opens, so that a drop or a second activation in the meantime is
    // refused. A picker closed without a choice has to clear it again.
    setImporting(true);
    const QString backupsAndScans = translate(QStringLiteral("storage_import_filter")) +
                                    QStringLiteral(" (*.json *.qmv1 *.txt ") + scanFilePatterns() +
                                    QLatin1Char(')');
    // The picker starts from the first selected location. value(0) is defined for an empty list
    // too, where first() is not.
    const std::optional<QString> chosen = services().get<FilePicker>().pickFile(
        translate(QStringLiteral("storage_import_title")), locations_.selectedPaths().value(0),
        {backupsAndScans, allFilesFilter()});
    if (!chosen) {
        setImporting(false);
        return;
    }
    startImport(*chosen, ImportSource::picker);
}

void StorageScreen::importDropped(const QStringList& paths) {
    // Cleared before the checks, so that the highlight goes away even when the drop is refused.
    importZone_->setDraggingOver(false);
    if (paths.isEmpty() || importing_)
        return;
    setImporting(true);
    // Of several dropped files the first is imported and the others are ignored.
    startImport(paths.first(), ImportSource::drop);
}

void StorageScreen::startImport(const QString& path, ImportSource source) {
    // Each import gets a new object, since one cancelled earlier would still read as cancelled.
    // The decoding, the Cancel button and the destructor share it.
    importCancellation_ = std::make_shared<ScanCancellation>();
    runScreenTask(
        this,
        importFileJob(path, source, prefs(),
                      confinedDecoding(installedDecoder(), importCancellation_)),
        [this](std::optional<ImportResult> result) { finishImport(result); },
        [this](const QString& message) {
            // Comes before the test for a cancel, because the zone has to be freed either way. The
            // user who cancelled asked for the stop and gets no error message.
            setImporting(false);
            if (importCancellation_->cancelled())
                return;
            showStorageMessage(this,
                               translate(QStringLiteral("storage_import_error")) +
                                   QStringLiteral(": ") + message,
                               true);
        });
}

void StorageScreen::finishImport(const std::optional<ImportResult>& result) {
    setImporting(false);
    if (!result)
        return; // a drop of something that is not a readable file
    // Any outcome other than imported takes the error look, a file with nothing in it included.
    showStorageMessage(this, importResultMessage(*result),
                       result->outcome != ImportResult::Outcome::imported);
    reloadPackets();
}

// Sets the screen's flag and the zone's together, so that they agree: the first refuses new
// imports, the second blocks clicks and shows the spinner.
void StorageScreen::setImporting(bool importing) {
    importing_ = importing;
    importZone_->setImporting(importing);
}

void StorageScreen::setExporting(bool exporting) {
    exporting_ = exporting;
    exportCard_->setExporting(exporting);
}

void StorageScreen::updateTabOrder() {
    QList<QWidget*> chain{refresh_, copyRepair_->focusTarget()};
    chain += locationsSection_->focusChain();
    chain += exportCard_->focusChain();
    chain << importZone_;
    // setTabOrder puts its second widget right after its first, so the pairs have to run from the
    // front: for A, B, C it is A to B, then B to C.
    for (qsizetype i = 1; i < chain.size(); ++i)
        setTabOrder(chain[i - 1], chain[i]);
}

// Renews just the texts set by this screen. The import zone and the repair action listen for an
// appearance change themselves.
void StorageScreen::retranslate() {
    topBar_->setTitle(translate(QStringLiteral("storage_title")));
    refresh_->setToolTip(translate(QStringLiteral("storage_refresh_tooltip")));
    importCard_->setTexts(translate(QStringLiteral("storage_import_title")),
                          translate(QStringLiteral("storage_import_sub")));
    warning_->setText(translate(QStringLiteral("encrypt_warning")));
}
