/*
 * Takes an export from the user's request to the message about its outcome. exportSheet() checks
 * whether the warning was already accepted and asks if not; buildAndWrite() then reads the
 * selected folders, builds and writes the sheet in a screen task and reports back. Preferences are
 * read before the task starts, so the work inside it needs only captured values and the file
 * layer. A preference store that cannot be read ends the export with an error message.
 */
#include "browse/ui/sheet_export_flow.h"

#include "i18n/translate.h"
#include "lock/clock.h"
#include "platform/preference_store.h"
#include "platform/service_registry.h"
#include "settings/preferences.h"
#include "storage/storage_location.h"
#include "ui/confirm_dialog.h"
#include "ui/floating_message.h"
#include "ui/icons.h"
#include "ui/no_folder_dialog.h"
#include "ui/screen_task.h"

#include <QTimeZone>

#include <chrono>
#include <utility>

namespace {
constexpr auto messageDuration = std::chrono::seconds(4);

void showError(QWidget* screen, const char* key) {
    showFloatingMessage(screen, MessageKind::Error, translate(QString::fromLatin1(key)),
                        messageDuration);
}

// Built anew for each question, so its texts are translated at the time of asking.
ConfirmRequest warningRequest() {
    ConfirmRequest request;
    request.icon = icons::warning;
    request.iconTone = Tone::Warning;
    request.title = translate(QStringLiteral("export_warn_title"));
    request.message = translate(QStringLiteral("export_warn_msg"));
    request.cancelText = translate(QStringLiteral("export_warn_cancel"));
    request.confirmText = translate(QStringLiteral("export_warn_continue"));
    request.confirmRole = ButtonRole::Amber;
    return request;
}

// Builds the sheet once and writes it everywhere; reports only the outcome.
void buildAndWrite(QWidget* screen, const SeedPacket& packet, SheetKind kind, FileLayer& files) {
    QStringList paths;
    try {
        paths = storedSelectionPaths(services().get<PreferenceStore>());
    } catch (const std::exception&) {
        return showError(screen, "export_error");
    }
    // With no folder selected there is nowhere to write, so this export ends here, before a sheet
    // is built.
    if (paths.isEmpty())
        return askToChooseFolders(screen, translate(QStringLiteral("export_no_dirs_title")),
                                  translate(QStringLiteral("export_no_dirs_error")));
    // Read once up front, so the one document written to every location carries a single time.
    const QDateTime now = QDateTime::fromMSecsSinceEpoch(appClock().nowMs(), QTimeZone::utc());
    // The packet, kind, paths and time are copied into the work, but the file layer is held by
    // pointer and must outlive the task.
    runScreenTask(
        screen,
        [packet, kind, paths, now, files = &files] {
            const SheetDocument document = buildSheetDocument(packet, kind, now);
            const SheetWrites writes = writeSheetToLocations(document, paths, *files);
            // The document travels back with the result because the success text is made from
            // both.
            return std::make_pair(document, writes);
        },
        [screen](const std::pair<SheetDocument, SheetWrites>& outcome) {
            const SheetWrites& writes = outcome.second;
            // Three outcomes: nothing written is an error; two written and one missed is a
            // warning; three written and none missed is a success.
            if (writes.written == 0) // saying nothing would read as success
                showFloatingMessage(screen, MessageKind::Error,
                                    translate(QStringLiteral("export_nothing_written")) +
                                        QLatin1Char('\n') + missedLocationsNote(writes.missed),
                                    messageDuration);
            else
                showFloatingMessage(
                    screen, writes.missed.isEmpty() ? MessageKind::Success : MessageKind::Warning,
                    sheetSavedMessage(outcome.first, writes), messageDuration);
        },
        [screen](const QString&) { showError(screen, "export_error"); });
}
} // namespace

void exportSheet(QWidget* screen, const SeedPacket& packet, SheetKind kind, FileLayer& files) {
    if (!screen->isVisible())
        return;
    PreferenceStore& prefs = services().get<PreferenceStore>();
    bool seen = false;
    try {
        // An unreadable flag stops the export, rather than being taken as either answer.
        seen = readPref(prefs, prefs::exportWarningSeen);
    } catch (const std::exception&) {
        return showError(screen, "export_error");
    }
    if (seen)
        return buildAndWrite(screen, packet, kind, files);
    // The answer may come after this function has returned, so the packet is copied; the
    // preference store and file layer are held by reference and must still exist then.
    askConfirmation(screen, warningRequest(), [screen, packet, kind, &prefs, &files](bool yes) {
        // Declining leaves the flag unset, so the next export asks again.
        if (!yes)
            return;
        try {
            // Stored before the export runs, so the acceptance is remembered even if the export
            // then fails.
            writePref(prefs, prefs::exportWarningSeen, true);
        } catch (const std::exception&) {
            // Not remembered: the warning comes again next time, this export still goes ahead.
        }
        buildAndWrite(screen, packet, kind, files);
    });
}
