// Renders the storage screen into PNG files for the documentation, in the three palettes:
// storage_screenshots <output folder>
// Each shot gives <shot>_<palette>_<language>.png.
#include "i18n/translate.h"
#include "platform/service_registry.h"
#include "storage/packet_store.h"
#include "storage/storage_location.h"
#include "storage/ui/import_zone.h"
#include "storage/ui/storage_screen.h"
#include "tests/fakes/fake_file_drop.h"
#include "tests/fakes/fake_file_picker.h"
#include "tests/fakes/fake_folder_opener.h"
#include "tests/fakes/fake_folder_picker.h"
#include "tests/fakes/memory_clipboard.h"
#include "tests/fakes/memory_preference_store.h"
#include "tests/support/qr_sheet_images.h"
#include "tests/support/screenshot_run.h"
#include "ui/fonts.h"
#include "ui/palette.h"
#include "ui/screen_task.h"
#include "ui/style_sheet.h"
#include "ui/theme_state.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <QThreadPool>
#include <QVBoxLayout>

#include <cstdio>
#include <functional>

namespace {
SeedPacket examplePacket(const QString& id, const QString& createdUtc, const QString& label) {
    SeedPacket packet;
    packet.salt = QStringLiteral("c2FsdHNhbHRzYWx0c2FsdA==");
    packet.nonce = QStringLiteral("bm9uY2Vub25jZTEy");
    packet.tag = QStringLiteral("dGFndGFndGFndGFndGFnIQ==");
    packet.ciphertext = QStringLiteral("Y2lwaGVydGV4dA==");
    packet.createdUtc = createdUtc;
    packet.label = label;
    packet.id = id;
    return packet;
}

void mkfile(const QString& path, const QByteArray& bytes) {
    QDir().mkpath(path.section(QLatin1Char('/'), 0, -2));
    QFile file(path);
    if (file.open(QIODevice::WriteOnly))
        file.write(bytes);
}

// Which palettes and languages a shot is rendered in.
enum class Coverage {
    english,             // every palette, in English
    darkInEveryLanguage, // every palette in English; French and Spanish in the dark palette
    everyLanguage,
};

struct Shot {
    const char* name;
    Coverage coverage;
    QStringList selected; // the stored selection the screen starts from
    // Brings the shown screen into the state to capture.
    std::function<void(QWidget&, FakeFileDrop&)> drive;
    QStringList added = {}; // the folders added in the screen
};

bool covers(const Shot& shot, const char* language, const ScreenshotPalette& palette) {
    if (shot.coverage == Coverage::everyLanguage || QLatin1String(language) == QLatin1String("en"))
        return true;
    return shot.coverage == Coverage::darkInEveryLanguage && palette.dark;
}

void settle() {
    for (int i = 0; i < 20; ++i) {
        waitForScreenTasks(50);
        QApplication::processEvents();
    }
    QTest::qWait(400); // lets the tick fades end
}
} // namespace

int main(int argc, char* argv[]) {
    QApplication application(argc, argv);
    loadBundledFonts();
    const QDir out(argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral("."));

    // A home with three seeds in Documents and a stick mounted under the media root.
    QTemporaryDir root;
    const QString home = root.filePath(QStringLiteral("home/alex"));
    qputenv("HOME", home.toLocal8Bit());
    qputenv("XDG_CONFIG_HOME", (home + QStringLiteral("/.config")).toLocal8Bit());
    const QString mediaRoot = root.filePath(QStringLiteral("media/alex"));
    mkfile(mediaRoot + QStringLiteral("/BACKUP_USB/photos/cat.jpg"), "x");

    auto prefs = std::make_shared<MemoryPreferenceStore>();
    auto drop = std::make_shared<FakeFileDrop>();
    services().add<PreferenceStore>(prefs);
    services().add<FileDropTarget>(drop);
    services().add<FilePicker>(std::make_shared<FakeFilePicker>());
    services().add<FolderPicker>(std::make_shared<FakeFolderPicker>());
    services().add<FolderOpener>(std::make_shared<FakeFolderOpener>());
    services().add<Clipboard>(std::make_shared<MemoryClipboard>());
    const QString documents = home + QStringLiteral("/Documents");
    for (const SeedPacket& packet :
         {examplePacket(QStringLiteral("1f0c2a7e"), QStringLiteral("2025-03-01T10:00:00Z"),
                        QStringLiteral("Ledger")),
          examplePacket(QStringLiteral("2b9d4c11"), QStringLiteral("2025-02-01T10:00:00Z"),
                        QStringLiteral("Trezor")),
          examplePacket(QStringLiteral("3c8e5f22"), QStringLiteral("2025-01-01T10:00:00Z"),
                        QStringLiteral("Cold wallet"))})
        PacketStore(*prefs).saveToLocations(packet, {documents});

    // A photo of two sheets, one of a seed stored already; the other is imported afresh by each
    // render of the shot that drops it.
    const SeedPacket paper =
        examplePacket(QStringLiteral("4d7f6a33"), QStringLiteral("2025-04-01T10:00:00Z"),
                      QStringLiteral("Paper backup"));
    const QString photo = root.filePath(QStringLiteral("sheets.png"));
    mkfile(photo, qrPagePng({packetJsonText(examplePacket(QStringLiteral("1f0c2a7e"),
                                                          QStringLiteral("2025-03-01T10:00:00Z"),
                                                          QStringLiteral("Ledger"))),
                             packetJsonText(paper)}));
    const QString importedPaper =
        packetFolderOf(documents) + QLatin1Char('/') + packetFileName(paper);

    const QString linkedFolder = home + QStringLiteral("/OldStick");
    QDir().mkpath(linkedFolder);
    QFile::link(packetFolderOf(documents), packetFolderOf(linkedFolder));

    const QString stick = mediaRoot + QStringLiteral("/BACKUP_USB");

    DiscoveryOptions discovery;
    discovery.mountRoots = {mediaRoot};
    discovery.isMountPoint = [](const QString&) { return true; };
    const auto asIs = [](QWidget&, FakeFileDrop&) {};
    const Shot shots[] = {
        {"storage", Coverage::darkInEveryLanguage, {documents}, asIs},
        // A real import of a small file ends before a frame can be captured, so the zone is put
        // in its busy state directly.
        {"storage_importing",
         Coverage::english,
         {documents},
         [](QWidget& window, FakeFileDrop&) {
             window.findChild<ImportZone*>(QStringLiteral("importZone"))->setImporting(true);
         }},
        {"storage_drop",
         Coverage::english,
         {documents},
         [](QWidget&, FakeFileDrop& drop) { drop.hover(true); }},
        // The photo of two sheets dropped: one seed imported, the other already there.
        {"storage_scan_imported",
         Coverage::everyLanguage,
         {documents},
         [&photo](QWidget&, FakeFileDrop& drop) {
             drop.drop({photo});
             settle();
         }},
        // A ticked stick that is unplugged keeps its tile.
        {"storage_not_connected",
         Coverage::everyLanguage,
         {documents, mediaRoot + QStringLiteral("/KEYS_2019")},
         asIs},
        // An added folder whose .quillmark links to another folder is never written.
        {"storage_unsafe", Coverage::everyLanguage, {documents}, asIs, {linkedFolder}},
        // The stick is ticked but holds none of the seeds: one action copies them all.
        {"storage_copy_missing", Coverage::everyLanguage, {documents, stick}, asIs},
        {"storage_copy_repaired",
         Coverage::everyLanguage,
         {documents, stick},
         [](QWidget& window, FakeFileDrop&) {
             QTest::mouseClick(window.findChild<QWidget*>(QStringLiteral("storageRepairAll")),
                               Qt::LeftButton);
             settle();
         }},
    };
    const char* languages[] = {"en", "fr", "es"};

    for (const char* language : languages)
        for (const ScreenshotPalette& palette : screenshotPalettes)
            for (const Shot& shot : shots) {
                if (!covers(shot, language, palette))
                    continue;
                changeLanguage(*prefs, QString::fromLatin1(language));
                darkModeNotifier().set(palette.dark);
                proThemeNotifier().set(palette.pro);
                applyPalette(activePalette());
                prefs->setStringList(QStringLiteral("storage_selected_paths"), shot.selected);
                prefs->setStringList(QStringLiteral("storage_custom_paths"), shot.added);
                QFile::remove(importedPaper);
                QDir(packetFolderOf(stick)).removeRecursively();

                QWidget window;
                window.setAutoFillBackground(true);
                QPalette background = window.palette();
                background.setColor(QPalette::Window, activePalette().pageBackground);
                window.setPalette(background);
                auto* layout = new QVBoxLayout(&window);
                layout->setContentsMargins(0, 0, 0, 0);
                layout->addWidget(new StorageScreen(discovery));
                window.resize(980, 880);
                window.show();
                settle();
                shot.drive(window, *drop);
                QTest::qWait(300);
                const QString file = screenshotFileName(QLatin1String(shot.name), palette.name,
                                                        QLatin1String(language));
                if (!window.grab().save(out.filePath(file)))
                    std::fprintf(stderr, "could not write %s\n", qPrintable(file));
            }
    services().clear();
    return 0;
}
