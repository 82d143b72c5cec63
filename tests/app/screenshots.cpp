// Renders every screen of the application in the light, dark and pro palettes and in French,
// English and Spanish into PNG files, for the documentation: screenshots <output folder>
#include "app/navigation_shell.h"
#include "app/shell_tabs.h"
#include "lock/pin_store.h"
#include "settings/preferences.h"
#include "storage/packet_store.h"
#include "storage/storage_location.h"
#include "tests/fakes/app_harness.h"
#include "tests/fakes/fake_connectivity_monitor.h"
#include "tests/support/screenshot_run.h"
#include "ui/navigator.h"
#include "ui/pin_dots.h"
#include "ui/screen_task.h"
#include "vault/packet_cipher.h"

#include <QApplication>
#include <QCursor>
#include <QDir>
#include <QTemporaryDir>

#include <cstdio>
#include <functional>

namespace {
struct Shot {
    const char* name;
    std::function<void(AppHarness&)> prepare; // stores the flags, starts, drives the screen
};

void save(AppHarness& app, const QString& path) {
    app.waitFor([] { return screenTasksIdle(); });
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QApplication::processEvents();
    QTest::qWait(600); // lets the shake, the dots and the rail settle
    if (!app.window->grab().save(path))
        std::fprintf(stderr, "could not write %s\n", qPrintable(path));
}

void finishFirstRun(AppHarness& app) {
    writePref(*app.prefs, prefs::onboardingDone, true);
    writePref(*app.prefs, prefs::lockSetupDone, true);
}

void startLocked(AppHarness& app) {
    finishFirstRun(app);
    writePref(*app.prefs, prefs::autoLockEnabled, true);
    PinStore(*app.secrets, app.clock).setPin(QStringLiteral("2468"));
    app.start();
}

// One stored seed, in the documents folder, selected as the storage location.
const SeedPacket& storedPacket() {
    static const SeedPacket packet = [] {
        EncryptOptions quick;
        quick.iterations = 1000; // the picture does not need the real cost
        return encryptSeedNow(QStringLiteral("abandon abandon abandon abandon abandon abandon "
                                             "abandon abandon abandon abandon abandon about"),
                              QStringLiteral("correct horse battery"),
                              QStringLiteral("Cold wallet"), quick);
    }();
    return packet;
}

void startOnShell(AppHarness& app) {
    finishFirstRun(app);
    writePref(*app.prefs, prefs::storageSelectedPaths, {documentsFolder()});
    PacketStore(*app.prefs).saveToSelectedLocations(storedPacket());
    app.start();
}

// A second seed under the stored packet's Id, label and date: the same Id over other sealed
// content.
const SeedPacket& otherSeedWithStoredId() {
    static const SeedPacket packet = [] {
        EncryptOptions quick;
        quick.iterations = 1000;
        SeedPacket other =
            encryptSeedNow(QStringLiteral("legal winner thank year wave sausage "
                                          "worth useful legal winner thank yellow"),
                           QStringLiteral("another password"), storedPacket().label, quick);
        other.id = storedPacket().id;
        other.createdUtc = storedPacket().createdUtc;
        return other;
    }();
    return packet;
}

// The stored seed in the documents folder and on a USB stick selected beside it, the other
// seed under its Id on the stick.
void startWithConflict(AppHarness& app) {
    const QString usb = QDir::home().filePath(QStringLiteral("media/USB"));
    writePref(*app.prefs, prefs::storageSelectedPaths, {documentsFolder(), usb});
    const PacketStore store(*app.prefs);
    store.saveToLocations(storedPacket(), {documentsFolder(), usb});
    store.saveToLocations(otherSeedWithStoredId(), {usb});
    finishFirstRun(app);
    app.start();
}

// The shell on one of its tabs.
std::function<void(AppHarness&)> onTab(int tab) {
    return [tab](AppHarness& app) {
        startOnShell(app);
        app.find<NavigationShell>(QStringLiteral("navigationShell"))->selectTab(tab);
    };
}

// A screen pushed above the shell.
std::function<void(AppHarness&)> pushed(std::function<void()> open) {
    return [open](AppHarness& app) {
        startOnShell(app);
        open();
    };
}
} // namespace

int main(int argc, char* argv[]) {
    QApplication application(argc, argv);
    const QDir out(argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral("."));
    // Packets and folders stay out of the user's own home.
    QTemporaryDir home;
    qputenv("HOME", home.path().toLocal8Bit());
    qputenv("XDG_CONFIG_HOME", (home.path() + QStringLiteral("/config")).toLocal8Bit());
    QDir(home.path()).mkpath(QStringLiteral("Documents"));
    // The pointer rests outside the window, so that nothing shows hovered.
    QCursor::setPos(1590, 990);
    const Shot shots[] = {
        {"onboarding", [](AppHarness& app) { app.start(); }},
        {"pin_setup",
         [](AppHarness& app) {
             writePref(*app.prefs, prefs::onboardingDone, true);
             app.start();
             app.typePin(QStringLiteral("24"));
         }},
        {"lock",
         [](AppHarness& app) {
             startLocked(app);
             app.typePin(QStringLiteral("1111"));
             app.waitFor(
                 [&] { return app.find<PinDots>(QStringLiteral("pinDots"))->count() == 0; });
         }},
        {"home", onTab(shellTab::home)},
        {"seeds", onTab(shellTab::seeds)},
        {"storage_tab", onTab(shellTab::storage)},
        {"settings", onTab(shellTab::settings)},
        {"detail", pushed([] { navigator().openSeedDetail(storedPacket(), true); })},
        {"encrypt", pushed([] { navigator().openEncrypt(); })},
        {"decrypt", pushed([] { navigator().openDecrypt(storedPacket()); })},
        {"seeds_conflict",
         [](AppHarness& app) {
             startWithConflict(app);
             app.find<NavigationShell>(QStringLiteral("navigationShell"))
                 ->selectTab(shellTab::seeds);
         }},
        {"detail_conflict",
         [](AppHarness& app) {
             startWithConflict(app);
             for (const SeedPacket& packet : PacketStore(*app.prefs).loadAllPackets())
                 if (packet.salt == storedPacket().salt)
                     navigator().openSeedDetail(packet, false);
         }},
    };
    for (const char* language : {"fr", "en", "es"})
        for (const ScreenshotPalette& palette : screenshotPalettes)
            for (const Shot& shot : shots) {
                AppHarness app;
                // An offline machine, as the vault wants it.
                services().add<ConnectivityMonitor>(std::make_shared<FakeConnectivityMonitor>());
                writePref(*app.prefs, prefs::appLocale, QString::fromLatin1(language));
                writePref(*app.prefs, prefs::appDarkMode, palette.dark);
                writePref(*app.prefs, prefs::appProTheme, palette.pro);
                shot.prepare(app);
                save(app, out.filePath(QStringLiteral("%1_%2_%3.png")
                                           .arg(QString::fromLatin1(shot.name),
                                                QString::fromLatin1(palette.name),
                                                QString::fromLatin1(language))));
            }
    return 0;
}
