// Renders the application's window on its first screens, its four tabs, the settings' PIN
// prompt and the decrypt screen, in the light, dark and pro palettes and in French, English and
// Spanish into PNG files, for the documentation: screenshots <output folder> [shot name...] Each
// shot gives <screen>[_<state>]_<palette>_<language>.png. The states of the other screens (encrypt,
// seed detail, lists, storage alone) come from the screenshot programs of their subsystems.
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
#include <QDialog>
#include <QDir>
#include <QPainter>
#include <QTemporaryDir>

#include <cstdio>
#include <functional>

namespace {
struct Shot {
    const char* name;
    std::function<void(AppHarness&)> prepare; // stores the flags, starts, drives the screen
};

// The window, and a dialog open in a window of its own drawn over its middle, as a window
// manager would place it; a modal one, which has no dimming layer of its own, on a dimmed
// background.
QPixmap shoot(QWidget* window) {
    QPixmap shot = window->grab();
    for (auto* dialog : window->findChildren<QDialog*>()) {
        if (!dialog->isVisible())
            continue;
        const QPixmap dialogShot = dialog->grab();
        QPainter painter(&shot);
        if (dialog->isModal())
            painter.fillRect(shot.rect(), QColor(0, 0, 0, 110));
        painter.drawPixmap((window->width() - dialogShot.width()) / 2,
                           (window->height() - dialogShot.height()) / 2, dialogShot);
    }
    return shot;
}

void save(AppHarness& app, const QString& path) {
    app.waitFor([] { return screenTasksIdle(); });
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QApplication::processEvents();
    QTest::qWait(600); // lets the shake, the dots and the rail settle
    if (!shoot(app.window.get()).save(path))
        std::fprintf(stderr, "could not write %s\n", qPrintable(path));
}

// "_scale125" under QT_SCALE_FACTOR=1.25; nothing at the plain scale.
QString scaleState() {
    const double factor = qEnvironmentVariable("QT_SCALE_FACTOR", QStringLiteral("1")).toDouble();
    if (factor <= 0 || factor == 1)
        return {};
    return QStringLiteral("_scale%1").arg(qRound(factor * 100));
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
    // Names after the folder render those shots alone.
    QStringList only;
    for (int i = 2; i < argc; ++i)
        only << QString::fromLocal8Bit(argv[i]);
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
        {"lock_wrong_pin",
         [](AppHarness& app) {
             startLocked(app);
             app.typePin(QStringLiteral("1111"));
             app.waitFor(
                 [&] { return app.find<PinDots>(QStringLiteral("pinDots"))->count() == 0; });
         }},
        // The confirmation did not match: "Start again" under the keypad.
        {"pin_setup_mismatch",
         [](AppHarness& app) {
             writePref(*app.prefs, prefs::onboardingDone, true);
             app.start();
             app.typePin(QStringLiteral("2468"));
             app.typePin(QStringLiteral("1357"));
         }},
        {"home_tab", onTab(shellTab::home)},
        // A PIN set: the rail ends with the lock button.
        {"home_tab_with_pin",
         [](AppHarness& app) {
             PinStore(*app.secrets, app.clock).setPin(QStringLiteral("2468"));
             onTab(shellTab::home)(app);
         }},
        {"seeds_list_tab", onTab(shellTab::seeds)},
        {"storage_tab", onTab(shellTab::storage)},
        {"settings_tab", onTab(shellTab::settings)},
        {"settings_pin_current",
         [](AppHarness& app) {
             PinStore(*app.secrets, app.clock).setPin(QStringLiteral("2468"));
             onTab(shellTab::settings)(app);
             app.click(QStringLiteral("settingsPinRow"));
             app.waitFor([&] { return app.shows(QStringLiteral("pinDialog")); });
             QWidget* dialog = app.find(QStringLiteral("pinDialog"));
             for (const char* key : {"pinKey2", "pinKey4"})
                 QTest::mouseClick(dialog->findChild<QWidget*>(QString::fromLatin1(key)),
                                   Qt::LeftButton);
         }},
        // A packet chosen, the password not typed yet.
        {"decrypt_password", pushed([] { navigator().openDecrypt(storedPacket()); })},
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
    // Under QT_SCALE_FACTOR the shots are of a HiDPI screen: its factor joins the state
    // ("seeds_list_tab_scale150"), in the light palette and English.
    const QString scale = scaleState();
    for (const char* language : {"fr", "en", "es"})
        for (const ScreenshotPalette& palette : screenshotPalettes)
            for (const Shot& shot : shots) {
                if (!only.isEmpty() && !only.contains(QString::fromLatin1(shot.name)))
                    continue;
                if (!scale.isEmpty() && (qstrcmp(language, "en") || qstrcmp(palette.name, "light")))
                    continue;
                AppHarness app;
                // An offline machine, as the vault wants it.
                services().add<ConnectivityMonitor>(std::make_shared<FakeConnectivityMonitor>());
                writePref(*app.prefs, prefs::appLocale, QString::fromLatin1(language));
                writePref(*app.prefs, prefs::appDarkMode, palette.dark);
                writePref(*app.prefs, prefs::appProTheme, palette.pro);
                shot.prepare(app);
                save(app, out.filePath(screenshotFileName(QLatin1String(shot.name) + scale,
                                                          palette.name, QLatin1String(language))));
            }
    return 0;
}
