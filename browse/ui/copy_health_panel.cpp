/*
 * Shows how one packet's copies stand in the selected locations and runs the writes that even them
 * out. A scan goes from reload through a worker to apply, which stores the health and has
 * rebuildRows draw it. Both writes go through runCopy and finishCopy; the latter counts a packet
 * change, and that signal starts the next scan. Workers capture copies of the packet and the paths
 * and never touch the panel; loading_ and copying_ guard scans and writes separately.
 */
#include "browse/ui/copy_health_panel.h"

#include "browse/copy_health_text.h"
#include "browse/ui/seed_versions_panel.h"
#include "i18n/translate.h"
#include "platform/preference_store.h"
#include "platform/service_registry.h"
#include "storage/packet_store.h"
#include "storage/packets_changed.h"
#include "storage/seed_identity.h"
#include "storage/storage_location.h"
#include "ui/appearance.h"
#include "ui/buttons.h"
#include "ui/card.h"
#include "ui/confirm_dialog.h"
#include "ui/fonts.h"
#include "ui/glyph_icon.h"
#include "ui/icon_box.h"
#include "ui/icons.h"
#include "ui/notice_box.h"
#include "ui/palette.h"
#include "ui/screen_task.h"
#include "ui/section_label.h"
#include "ui/theme_state.h"
#include "ui/widgets.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include <optional>

namespace {
// What a copy action did; a failure of every location comes as the worker's exception.
struct CopyOutcome {
    // Full success leaves both counts at 0; they are filled only from a PartialSaveError.
    int saved = 0;
    int failed = 0;
    QString lastError;
    QStringList missed;
};

Tone toneOf(CopyState state) {
    switch (state) {
    case CopyState::identical:
        return Tone::Success;
    case CopyState::different:
        return Tone::Warning;
    case CopyState::missing:
        break;
    }
    // Reached for a missing copy. With no default label, the compiler can warn when a new state
    // has no case.
    return Tone::Error;
}

// Goes with toneOf: locationRow puts both results into one icon box, so a new state needs a case
// in each.
char16_t iconOf(CopyState state) {
    switch (state) {
    case CopyState::identical:
        return icons::checkCircle;
    case CopyState::different:
        return icons::warning;
    case CopyState::missing:
        break;
    }
    return icons::error;
}

// The selection, or nothing when the documents folder cannot be found: then nothing is shown.
std::optional<QStringList> selectedPaths(const PreferenceStore& prefs) {
    try {
        return selectedLocationPaths(prefs);
    } catch (const std::exception&) {
        // Not the same as an empty list, with which the callers would go on.
        return std::nullopt;
    }
}

// Text and colours are fixed when the row is made, so a change of language or palette needs new
// rows; rebuildRows makes them.
QWidget* locationRow(const LocationCopy& copy, QWidget* parent) {
    auto* row = new QWidget(parent);
    row->setObjectName(QStringLiteral("copyHealthRow"));
    const QString name = locationDisplayName(copy.path);
    const QString state = copyStateText(copy.state);
    auto* nameLabel = makeLabel(name, textFont(13, QFont::Bold), row);
    auto* stateLabel = makeLabel(state, textFont(12, QFont::Bold), row);
    stateLabel->setObjectName(QStringLiteral("copyHealthState"));
    stateLabel->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    const Palette& palette = activePalette();
    setTextColor(nameLabel, palette.text);
    setTextColor(stateLabel, toneColor(toneOf(copy.state), palette));
    // The label shows only the display name; the full path is found here.
    setPlainToolTip(row, copy.path);
    row->setAccessibleName(name + QStringLiteral(", ") + state);
    auto* line = new QHBoxLayout(row);
    line->setContentsMargins(0, 0, 0, 0);
    line->setSpacing(12);
    line->addWidget(new IconBox(iconOf(copy.state), toneOf(copy.state), 30, row));
    line->addWidget(nameLabel, 1);
    line->addWidget(stateLabel);
    return row;
}
} // namespace

// The card must exist before the layout that is constructed on it, which the order of the members
// in the class ensures. `files` is kept as a pointer and handed to workers, so it must outlive the
// panel and its running tasks.
CopyHealthPanel::CopyHealthPanel(const SeedPacket& packet, FileLayer& files, QWidget* parent)
    : QWidget(parent)
    , packet_(packet)
    , files_(&files)
    , title_(new SectionLabel(QString(), this))
    , rows_(new Card(this))
    , rowsLayout_(new QVBoxLayout(rows_))
    , versions_(new SeedVersionsPanel(this))
    , copy_(makeButton(QString(), ButtonRole::Outline, this)) {
    setObjectName(QStringLiteral("copyHealthPanel"));
    copy_->setObjectName(QStringLiteral("copyToMissing"));
    setButtonGlyph(copy_, icons::contentCopy, [](const Palette& p) { return p.text; });
    rowsLayout_->setContentsMargins(16, 12, 16, 12);
    rowsLayout_->setSpacing(10);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(10);
    column->addWidget(title_);
    column->addWidget(rows_);
    column->addWidget(versions_);
    column->addWidget(copy_);
    connect(copy_, &QPushButton::clicked, this, &CopyHealthPanel::copyToMissing);
    connect(versions_, &SeedVersionsPanel::keepRequested, this, &CopyHealthPanel::askToKeep);
    // finishCopy relies on this connection for the scan after a write.
    connect(&packetsChanged(), &PacketChangeCounter::changed, this, &CopyHealthPanel::reload);

    // A packet from a listing knows where it lies; a packet just made is looked for first.
    if (!packet_.foundInPaths.isEmpty()) {
        // No scan is needed here: health() is filled when the constructor returns, and healthShown
        // goes out before a caller can connect to it.
        if (const std::optional<QStringList> selected =
                selectedPaths(services().get<PreferenceStore>()))
            apply(*selected);
    } else {
        reload();
    }
    // Needed even before a scan has answered: its rebuildRows hides the card and the button while
    // known_ is false.
    retranslate();
    onAppearanceChanged(this, [this] { retranslate(); });
}

// One scan runs at a time. Changes that arrive meanwhile only set reloadAgain_, so three changes
// during a scan lead to one further scan, not three. A failed scan leaves the last rows standing.
void CopyHealthPanel::reload() {
    if (loading_) {
        reloadAgain_ = true;
        return;
    }
    // The preferences are read here, on the UI thread; only the folders are read on the worker.
    PreferenceStore* prefs = &services().get<PreferenceStore>();
    const std::optional<QStringList> selected = selectedPaths(*prefs);
    // Leaves before loading_ is set, so that the next packet change can try again.
    if (!selected)
        return;
    loading_ = true;
    // Both callbacks must call this: if one did not, loading_ would stay set and block every later
    // scan.
    const auto again = [this] {
        loading_ = false;
        if (std::exchange(reloadAgain_, false))
            reload();
    };
    runScreenTask(
        this,
        [prefs, files = files_, paths = *selected, seed = packet_]() -> std::optional<SeedPacket> {
            // Compared with the packet as it was when the scan began; the first match ends the
            // search and is moved out of the list.
            for (SeedPacket& found : PacketStore(*prefs, *files).loadPacketsFrom(paths))
                if (sameSeed(found, seed))
                    return std::move(found);
            return std::nullopt;
        },
        [this, again, paths = *selected](std::optional<SeedPacket> found) {
            if (found) {
                packet_ = std::move(*found);
            } else { // gone from every selected location: this copy can still be written back
                packet_.foundInPaths.clear();
                packet_.differingInPaths.clear();
                packet_.otherVersions.clear();
            }
            // Uses the paths that were scanned, not a new reading of the preferences, so that
            // packet and selection belong together. It comes before again(), which may start the
            // next scan.
            apply(paths);
            again();
        },
        [again](const QString&) { again(); });
}

// known_ is set before rebuildRows, which decides by it what is visible; the signal comes last, so
// that listeners read the new health().
void CopyHealthPanel::apply(const QStringList& selectedPaths) {
    health_ = copyHealth(packet_, selectedPaths);
    known_ = true;
    rebuildRows();
    Q_EMIT healthShown();
}

void CopyHealthPanel::copyToMissing() {
    runCopy(&PacketStore::copyToMissingLocations, packet_);
}

void CopyHealthPanel::askToKeep(const SeedPacket& version) {
    ConfirmRequest request;
    request.icon = icons::warning;
    request.iconTone = Tone::Warning;
    request.title = translate(QStringLiteral("detail_keep_version_title"));
    request.message = translate(
        QStringLiteral("detail_keep_version_msg"),
        {{QStringLiteral("label"), version.label}, {QStringLiteral("date"), version.createdUtc}});
    request.cancelText = translate(QStringLiteral("detail_cancel"));
    request.confirmText = translate(QStringLiteral("detail_keep_version_btn"));
    request.confirmRole = ButtonRole::Amber;
    // The answer comes through a callback, so the version is captured by value and does not depend
    // on the signal's argument.
    askConfirmation(this, request, [this, version](bool yes) {
        if (yes)
            runCopy(&PacketStore::keepVersionEverywhere, version);
    });
}

// `work` is the PacketStore method to call on the worker. A request during a running copy is
// dropped, not queued. The worker holds its own copy of the packet, so a scan that replaces
// packet_ meanwhile does not change what is written.
void CopyHealthPanel::runCopy(CopyWork work, const SeedPacket& packet) {
    if (copying_)
        return;
    PreferenceStore* prefs = &services().get<PreferenceStore>();
    const std::optional<QStringList> selected = selectedPaths(*prefs);
    if (!selected)
        return;
    // Set only once the paths are known: just finishCopy enables the controls again, so a return
    // after this point would leave them disabled.
    copying_ = true;
    copy_->setEnabled(false);
    versions_->setEnabled(false);
    // With no text, showNotice only removes the notice of the previous copy.
    noticeText_ = nullptr;
    showNotice();
    runScreenTask(
        this,
        [prefs, files = files_, work, packet, paths = *selected]() -> CopyOutcome {
            // A partial failure becomes an ordinary outcome, as it has counts to show; other
            // exceptions reach the failure callback as a message.
            try {
                (PacketStore(*prefs, *files).*work)(packet, paths);
                return {};
            } catch (const PartialSaveError& partial) {
                return {partial.saved, partial.failed, partial.lastError, partial.missed};
            }
        },
        [this](const CopyOutcome& outcome) {
            // `failed` has to decide, as `saved` is 0 after a full success too.
            if (outcome.failed == 0) {
                finishCopy(Tone::Success,
                           [] { return translate(QStringLiteral("detail_copies_done")); });
                return;
            }
            finishCopy(Tone::Warning, [outcome] {
                // With 2 saved and 1 failed, the text gets "saved" 2 and "total" 3; the last error
                // and the missed locations follow on lines of their own.
                return translate(QStringLiteral("detail_copies_partial"),
                                 {{QStringLiteral("saved"), QString::number(outcome.saved)},
                                  {QStringLiteral("total"),
                                   QString::number(outcome.saved + outcome.failed)}}) +
                       QLatin1Char('\n') + errorLine(outcome.lastError) + QLatin1Char('\n') +
                       missedLocationsNote(outcome.missed);
            });
        },
        [this](const QString& message) {
            finishCopy(Tone::Error, [message] {
                return translate(QStringLiteral("detail_copies_failed")) + QLatin1Char('\n') +
                       errorLine(message);
            });
        });
}

// Every outcome of a started copy ends here. Tone and text are stored before showNotice reads
// them, and copying_ is cleared before the packet change reaches any listener.
void CopyHealthPanel::finishCopy(Tone tone, std::function<QString()> text) {
    copying_ = false;
    copy_->setEnabled(true);
    versions_->setEnabled(true);
    noticeTone_ = tone;
    noticeText_ = std::move(text);
    showNotice();
    // Some files may be written even when others failed: every list reloads, this panel too.
    packetsChanged().increment();
}

// The notice's tone is fixed when it is made: each outcome gets a new one.
void CopyHealthPanel::showNotice() {
    // Deleting the widget also takes it out of the layout. The pointer is cleared because
    // retranslate tests it.
    delete notice_;
    notice_ = nullptr;
    if (!noticeText_)
        return;
    const char16_t icon = noticeTone_ == Tone::Success   ? icons::checkCircle
                          : noticeTone_ == Tone::Warning ? icons::warning
                                                         : icons::error;
    notice_ = new NoticeBox(icon, noticeTone_, this);
    notice_->setObjectName(QStringLiteral("copyHealthNotice"));
    notice_->setText(noticeText_());
    // The layout is the constructor's column, so the notice lands below the copy button.
    layout()->addWidget(notice_);
}

void CopyHealthPanel::rebuildRows() {
    // takeAt hands over the item, and deleting an item does not delete its widget, so both are
    // deleted, the widget first while the item can still name it.
    while (QLayoutItem* item = rowsLayout_->takeAt(0)) {
        delete item->widget();
        delete item;
    }
    for (const LocationCopy& copy : health_.locations)
        rowsLayout_->addWidget(locationRow(copy, rows_));
    rows_->setVisible(known_ && !health_.locations.isEmpty());
    // Copies under other labels or dates wait for the user's choice of a version.
    versions_->setPacket(known_ ? packet_ : SeedPacket());
    // Even one entry in otherVersions hides the button, however many locations lack a copy.
    copy_->setVisible(known_ && !health_.healthy() && packet_.otherVersions.isEmpty());
}

void CopyHealthPanel::retranslate() {
    title_->setText(translate(QStringLiteral("detail_copies_label")));
    copy_->setText(translate(QStringLiteral("detail_copy_missing_btn")));
    copy_->setAccessibleName(copy_->text());
    rebuildRows();
    // A notice exists only while noticeText_ is set, so the call needs no check of its own.
    if (notice_)
        notice_->setText(noticeText_());
}
