// Not a test of its own: the program that scripts/lock_keyboard_drive.sh drives with real X
// keyboard events under xvfb-run. For each palette it opens the app locked on the real keyring
// of the session and saves two screenshots into the folder given as argument: the lock screen
// while the keyring is locked, and the focused first key. Then it asks on stdout for a PIN
// ("type <digits>"), waits for the keys to unlock the app and says "unlocked"; it ends with
// status 1 when that does not happen within 30 s.
#include "lock/auto_lock.h"
#include "lock/pin_store.h"
#include "platform/linux/libsecret_secure_store.h"
#include "settings/preferences.h"
#include "tests/fakes/app_harness.h"
#include "tests/support/screenshot_run.h"
#include "tests/support/test_keyring.h"
#include "ui/pin_message_area.h"

#include <QApplication>
#include <QDir>
#include <QUuid>

#include <cstdio>

namespace {
const QString pin = QStringLiteral("2468");

void say(const QString& line) {
    std::printf("%s\n", qPrintable(line));
    std::fflush(stdout);
}

bool save(AppHarness& app, const QString& path) {
    QTest::qWait(600); // lets the dots and the focus ring settle
    return app.window->grab().save(path);
}

// One palette: the locked-keyring message, the focused key, then an unlock by keyboard.
bool drive(const QDir& out, const char* paletteName, bool dark, bool pro) {
    AppHarness app;
    auto keyring = std::make_shared<LibsecretSecureStore>(
        QStringLiteral("app.quillmark.drive.") + QUuid::createUuid().toString(),
        [](SecretService*, GList*) { return false; }); // the prompt is dismissed
    services().add<SecureStore>(keyring);
    writePref(*app.prefs, prefs::appLocale, QStringLiteral("en"));
    writePref(*app.prefs, prefs::appDarkMode, dark);
    writePref(*app.prefs, prefs::appProTheme, pro);
    writePref(*app.prefs, prefs::onboardingDone, true);
    writePref(*app.prefs, prefs::lockSetupDone, true);
    writePref(*app.prefs, prefs::autoLockEnabled, true);
    PinStore(*keyring, app.clock).setPin(pin);
    const auto path = [&](const char* shot) {
        return out.filePath(
            screenshotFileName(QLatin1String(shot), paletteName, QStringLiteral("en")));
    };
    {
        const LockedKeyring locked;
        app.start();
        app.window->setWindowTitle(QStringLiteral("Quillmark lock drive"));
        auto* message = app.find<PinMessageArea>(QStringLiteral("pinMessageArea"));
        if (!locked.error().isEmpty() || !app.waitFor([&] { return !message->line().isEmpty(); }) ||
            !save(app, path("lock_keyring_locked")))
            return false;
        app.quit();
    }
    app.start();
    app.window->setWindowTitle(QStringLiteral("Quillmark lock drive"));
    app.window->activateWindow();
    if (!save(app, path("lock_focused_key")))
        return false;
    say(QStringLiteral("type ") + pin);
    const bool unlocked = QTest::qWaitFor([] { return !lockedNotifier().value(); }, 30000);
    say(unlocked ? QStringLiteral("unlocked") : QStringLiteral("still locked"));
    for (const QString& key : keyring->readAll().keys())
        keyring->remove(key);
    return unlocked;
}
} // namespace

int main(int argc, char* argv[]) {
    QApplication application(argc, argv);
    const QDir out(argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral("."));
    const struct {
        const char* name;
        bool dark;
        bool pro;
    } palettes[] = {{"dark", true, false}, {"light", false, false}, {"pro", false, true}};
    for (const auto& palette : palettes)
        if (!drive(out, palette.name, palette.dark, palette.pro))
            return 1;
    say(QStringLiteral("done"));
    return 0;
}
