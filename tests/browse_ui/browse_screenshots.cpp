// Renders the seeds list and the seed detail screen in the light, dark and pro palettes into PNG
// files, for the documentation: quillmark_browse_screenshots <output folder> [fr|es ...]
// Each shot gives <shot>_<palette>_<language>.png.
#include "browse/sheet_common.h"
#include "browse/ui/seed_detail_screen.h"
#include "browse/ui/seed_list_view.h"
#include "browse/ui/seeds_list_screen.h"
#include "browse/ui/technical_details_panel.h"
#include "browse/ui/transcription_panel.h"
#include "i18n/translate.h"
#include "platform/service_registry.h"
#include "settings/preferences.h"
#include "storage/packet_store.h"
#include "storage/storage_location.h"
#include "tests/fakes/fake_folder_opener.h"
#include "tests/fakes/memory_clipboard.h"
#include "tests/fakes/memory_preference_store.h"
#include "tests/support/dialog_shot.h"
#include "tests/support/screenshot_run.h"
#include "ui/confirm_dialog.h"
#include "ui/fonts.h"
#include "ui/palette.h"
#include "ui/screen_task.h"
#include "ui/style_sheet.h"
#include "ui/text_field.h"
#include "ui/theme_state.h"
#include "workflows/password_check_record.h"

#include <QApplication>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPainter>
#include <QTemporaryDir>
#include <QTest>
#include <QThreadPool>

#include <cstdio>
#include <functional>
#include <memory>

namespace {

SeedPacket packet(const QString& label, int day, const QString& id) {
    SeedPacket packet;
    packet.salt = QStringLiteral("q3Jk0lTzX2m9bW1cYp4eRA==");
    packet.nonce = QStringLiteral("5mYcB8kq2TjVw0aL");
    packet.tag = QStringLiteral("Vf0c2Jt1Hq9xPz7yKk3mNA==");
    packet.ciphertext = QStringLiteral(
        "xT4b9Qm2Lr8vZc1Nf6Hs0Kw3Yp7Ue5Ja2Gd9Bi4Ol6Tq1Xn8Rv3Mz0Cy7We5Sa2Fh9Dk4Pj6Lu1Eo8Ig3Vb0Qt7"
        "Nx5Hm2Rc9Kz4Ys6Ap1Wf8Gj3Ld0Ue7Bo5Tv2Mi9Qn4Xk6Eh1Sr8Cz3Py0Fa7Jw5Dg2Ku9Nb4Ol6Hq1Vt8Rm3Gx");
    // The day is padded with a zero to two digits, so day 3 gives 2025-03-03; without the padding
    // the text would not be a valid ISO date.
    packet.createdUtc =
        QStringLiteral("2025-03-%1T09:26:53.589Z").arg(day, 2, 10, QLatin1Char('0'));
    packet.label = label;
    packet.id = id;
    return packet;
}

// A temporary HOME holding packets in the documents folder and on a backup drive, both selected.
class Setup {
public:
    // The members are initialised before this body runs, so home_ and the two paths are ready.
    // HOME is redirected before any packet is saved, which keeps the user's own documents folder
    // out of the run.
    Setup() {
        qputenv("HOME", home_.path().toLocal8Bit());
        // The registry is shared by the whole program, and each shot makes its own Setup: clearing
        // it drops the stores of the shot before.
        services().clear();
        services().add<PreferenceStore>(prefs_);
        services().add<Clipboard>(std::make_shared<MemoryClipboard>());
        services().add<FolderOpener>(std::make_shared<FakeFolderOpener>());
        writePref(*prefs_, prefs::storageMigratedV2, true);
        writePref(*prefs_, prefs::storageSelectedPaths, QStringList{documents_, backup_});
        const PacketStore store(*prefs_);
        const QStringList both{documents_, backup_};
        // The four packets vary what a card has to draw: an ordinary label, one too long for a
        // narrow line, none at all and a very short one. They also differ in the locations they
        // are saved to.
        store.saveToLocations(packet(QStringLiteral("Main ledger"), 14, QStringLiteral("a1")),
                              both);
        store.saveToLocations(
            packet(QStringLiteral("Cold wallet #2 — the one in the safe deposit box at the bank"),
                   12, QStringLiteral("b2")),
            {backup_});
        store.saveToLocations(packet(QString(), 9, QStringLiteral("c3")), {documents_});
        store.saveToLocations(packet(QStringLiteral("Trezor"), 3, QStringLiteral("d4")),
                              {documents_});
        // The detail shots use the head of the loaded list; first() needs that list not to be
        // empty.
        detailPacket = PacketStore(*prefs_).loadAllPackets().first();
        // One password checked a few months ago, one over a year ago, the others never.
        constexpr qint64 day = 24LL * 60 * 60 * 1000;
        // The checks are dated back from the present and not from a fixed day, so their ages stay
        // at 95 and 400 days whenever the pictures are taken.
        const qint64 now = QDateTime::currentMSecsSinceEpoch();
        // The factor day is a 64-bit number because 400 days are 34,560,000,000 ms, far beyond a
        // 32-bit integer.
        recordPasswordCheck(*prefs_, QStringLiteral("d4"), now - 95 * day);
        recordPasswordCheck(*prefs_, QStringLiteral("b2"), now - 400 * day);
    }
    // Three selected locations: every packet in each, except the newest, which is missing from
    // one and, in another, reformatted or (`relabel`) given another label by hand.
    void damageCopies(bool relabel) {
        // The order counts: the packets are saved to the three locations first and damaged after,
        // since a later save would write over the damage.
        const QString usb = home_.filePath(QStringLiteral("media/user/USB2"));
        const QStringList all{documents_, backup_, usb};
        writePref(*prefs_, prefs::storageSelectedPaths, all);
        const PacketStore store(*prefs_);
        for (SeedPacket stored : store.loadAllPackets())
            store.saveToLocations(stored, all);
        QFile::remove(packetFolderOf(usb) + QLatin1Char('/') + packetFileName(detailPacket));
        SeedPacket relabelled = detailPacket;
        relabelled.label = QStringLiteral("Main ledger (old)");
        // The name comes from detailPacket and not from the relabelled packet, so the file keeps
        // its name while its content changes, as after an edit by hand.
        QFile file(packetFolderOf(backup_) + QLatin1Char('/') + packetFileName(detailPacket));
        // With relabel the label inside differs; without it the fields stay the same and only the
        // layout, and so the bytes, differ.
        if (file.open(QIODevice::WriteOnly | QIODevice::Truncate))
            file.write(relabel ? packetJsonText(relabelled).toUtf8()
                               : packetJsonPretty(detailPacket).toUtf8());
        // Closing flushes the text to disk; the load below could otherwise read a file that is
        // still empty.
        file.close();
        // Loaded again because the earlier packet was read before the third location was selected
        // and the copies were changed.
        detailPacket = store.loadAllPackets().first();
    }
    // Removes the packet folders but leaves the preferences alone, so the list is empty while its
    // locations are still selected. Call it before the screen is made, since the list loads by
    // itself.
    void clear() {
        QDir(home_.filePath(QStringLiteral("Documents/.quillmark"))).removeRecursively();
        QDir(home_.filePath(QStringLiteral("media/user/BACKUP/.quillmark"))).removeRecursively();
    }

    SeedPacket detailPacket;

private:
    // Must stay above documents_ and backup_, which are built from it: members are initialised in
    // the order of their declaration. Its destructor deletes the folder with all its packets, so a
    // screen that reads them has to go first.
    QTemporaryDir home_;
    const QString documents_ = home_.filePath(QStringLiteral("Documents"));
    const QString backup_ = home_.filePath(QStringLiteral("media/user/BACKUP"));
    std::shared_ptr<MemoryPreferenceStore> prefs_ = std::make_shared<MemoryPreferenceStore>();
};

// Waits for the background tasks, then keeps the event loop running for ms milliseconds, in which
// posted results are delivered and animations move on. The shots with a fade pass a longer time.
void settle(int ms = 50) {
    waitForScreenTasks();
    QTest::qWait(ms);
}

// The screen, and the dialog it opened drawn over it on a dimmed background.
QPixmap shoot(QWidget* screen) {
    return grabWithDialog(screen);
}

// One picture: name begins its file name, and make builds and shows the screen on a Setup of its
// own. The caller owns the returned widget; main puts it in a unique_ptr.
struct Shot {
    const char* name;
    std::function<QWidget*(Setup&)> make;
};

QWidget* listScreen(Setup&) {
    auto* screen = new SeedsListScreen;
    screen->resize(1000, 760);
    screen->show();
    // A list still loading after ten seconds is reported and photographed as it is, so that one
    // slow shot does not end the run.
    if (!QTest::qWaitFor([screen] { return !screen->isLoading(); }, 10000))
        std::fprintf(stderr, "the list did not load\n");
    return screen;
}

// The height is raised by the shots with more to show: 1250 for the transcription, 1300 for the
// versions.
QWidget* detailScreen(Setup& setup, bool justCreated, int height = 900) {
    auto* screen = new SeedDetailScreen(setup.detailPacket, justCreated);
    screen->resize(1100, height);
    screen->show();
    return screen;
}

// The detail screen with its paper-copy check open on the packet's own text block, one
// character changed on line 3 when `typo`.
QWidget* transcriptionScreen(Setup& setup, bool typo) {
    QWidget* screen = detailScreen(setup, false, 1250);
    // The typed text is made from the packet itself, so without the typo it matches whatever the
    // packet holds. The typo is at index 10 of index 2, the eleventh character of the third line;
    // x becomes y and anything else becomes x, so the character is sure to change. The text must
    // have that many lines and characters.
    QStringList lines = wrapPacketText(packetJsonText(setup.detailPacket)).split(QLatin1Char('\n'));
    if (typo)
        lines[2][10] = lines[2][10] == QLatin1Char('x') ? QLatin1Char('y') : QLatin1Char('x');
    auto* panel = screen->findChild<TranscriptionPanel*>();
    panel->open();
    panel->field()->setText(lines.join(QLatin1Char('\n')));
    return screen;
}

// A shot may clear or damage its packets freely, because the next one starts from a new Setup.
// listScreen fits the signature of make and is named directly; detailScreen takes more arguments
// and needs a lambda.
const Shot shots[] = {
    {"seeds_list_empty",
     [](Setup& setup) {
         setup.clear();
         return listScreen(setup);
     }},
    {"seeds_list", listScreen},
    {"seeds_list_hover",
     [](Setup& setup) {
         QWidget* screen = listScreen(setup);
         auto* list = screen->findChild<SeedListView*>();
         // Row 1 is the second card. visualRect gives viewport coordinates, so the mouse is moved
         // over the viewport and not over the list itself.
         const QRect card = list->visualRect(list->model()->index(1, 0));
         QTest::mouseMove(list->viewport(), card.center());
         settle(300); // the delete button fades in
         return screen;
     }},
    {"seeds_list_noresult",
     [](Setup& setup) {
         QWidget* screen = listScreen(setup);
         // No label saved by Setup contains zzz, so the search leaves no row.
         screen->findChild<QLineEdit*>(QStringLiteral("seedsSearch"))
             ->setText(QStringLiteral("zzz"));
         return screen;
     }},
    {"seed_detail_created", [](Setup& setup) { return detailScreen(setup, true); }},
    {"seed_detail_password_reminder", [](Setup& setup) { return detailScreen(setup, false); }},
    {"seed_detail_transcription_wrong",
     [](Setup& setup) { return transcriptionScreen(setup, true); }},
    {"seed_detail_transcription_ok",
     [](Setup& setup) { return transcriptionScreen(setup, false); }},
    {"seed_detail_technical",
     [](Setup& setup) {
         QWidget* screen = detailScreen(setup, false);
         screen->findChild<TechnicalDetailsPanel*>()->setExpanded(true);
         settle(400); // the arrow turns, the text fades in
         return screen;
     }},
    {"seeds_list_copies",
     [](Setup& setup) {
         setup.damageCopies(false);
         return listScreen(setup);
     }},
    {"seed_detail_copies",
     [](Setup& setup) {
         setup.damageCopies(false);
         return detailScreen(setup, false);
     }},
    {"seed_detail_versions",
     [](Setup& setup) {
         setup.damageCopies(true);
         return detailScreen(setup, false, 1300);
     }},
    {"seed_detail_keep_version",
     [](Setup& setup) {
         setup.damageCopies(true);
         QWidget* screen = detailScreen(setup, false, 1300);
         // Lets pending tasks and events run before the buttons are looked up.
         settle();
         // Takes the button of the second version. value(1) gives null instead of reading past the
         // end when there are fewer than two.
         QTest::mouseClick(
             screen->findChildren<QWidget*>(QStringLiteral("keepThisVersion")).value(1),
             Qt::LeftButton);
         return screen;
     }},
    {"seed_detail_delete",
     [](Setup& setup) {
         QWidget* screen = detailScreen(setup, false);
         // The click asks for a confirmation, and that dialog is what the picture is about; shoot
         // draws it over the screen.
         QTest::mouseClick(screen->findChild<QWidget*>(QStringLiteral("detailDelete")),
                           Qt::LeftButton);
         return screen;
     }},
};

} // namespace

// Takes each shot in each language and palette within one process. Language, theme and services
// are global, so a round sets them all before it builds its Setup and its screen, and takes both
// down before the next round begins.
int main(int argc, char* argv[]) {
    QApplication application(argc, argv);
    // Fonts can be registered only once the application object exists.
    loadBundledFonts();
    const ScreenshotRun run(argc, argv);
    for (const QString& language : run.languages)
        for (const ScreenshotPalette& palette : screenshotPalettes)
            for (const Shot& shot : shots) {
                setLanguage(language);
                languageNotifier().set(language);
                darkModeNotifier().set(palette.dark);
                proThemeNotifier().set(palette.pro);
                // activePalette() takes no argument, so the two theme flags have to be set before
                // this call.
                applyPalette(activePalette());
                // Declared before the screen so that it is destroyed after it: the stores and the
                // temporary folder last as long as the screen does.
                Setup setup;
                std::unique_ptr<QWidget> screen(shot.make(setup));
                settle();
                const QString path = run.path(shot.name, palette.name, language);
                // A picture that cannot be written is reported on standard error and the run goes
                // on with the next one.
                if (!shoot(screen.get()).save(path))
                    std::fprintf(stderr, "could not write %s\n", qPrintable(path));
                // The screen goes first, then its remaining tasks are waited for, all before Setup
                // deletes the folder they may still read.
                screen.reset();
                settle(0);
            }
    return 0;
}
