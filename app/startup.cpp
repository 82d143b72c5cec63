#include "app/startup.h"

#include "app/app_root.h"
#include "i18n/translate.h"
#include "lock/auto_lock.h"
#include "lock/clock.h"
#include "lock/pin_presence.h"
#include "lock/pin_store.h"
#include "lock/session_lock_follower.h"
#include "lock/sleep_hold.h"
#include "platform/preference_store.h"
#include "platform/secure_store.h"
#include "platform/service_registry.h"
#include "platform/session_lock_monitor.h"
#include "platform/window_manager.h"
#include "settings/damaged_preferences.h"
#include "settings/preferences.h"
#include "storage/packet_store.h"
#include "ui/first_frame.h"
#include "ui/fonts.h"
#include "ui/palette.h"
#include "ui/pin_task.h"
#include "ui/screen_task.h"
#include "ui/theme_state.h"

#include <QMainWindow>

namespace {
const QSize initialWindowSize(1300, 860);
const QSize minimumWindowSize(960, 680);

void showWhenReady(WindowManager& window) {
    window.waitUntilReadyToShow([&window] {
        window.setTitleBarNormal();
        if (window.isFullScreen())
            window.leaveFullScreen();
        if (window.isMaximized())
            window.unmaximize();
        if (window.isMinimized())
            window.restore();
        window.setSize(initialWindowSize);
        window.center();
        window.setMinimumSize(minimumWindowSize);
        window.setBackgroundColor(darkPalette().pageBackground);
        window.setTitle(QStringLiteral("Quillmark"));
        window.restore();
        window.show();
        window.focus();
    });
}

// A PIN left behind by a set-up that never completed (or by an earlier installation whose
// preferences are gone) is forgotten. A secure store that cannot be reached leaves nothing to
// forget now; the PIN set-up reports it when it tries to store the new PIN.
void forgetUnfinishedPin() {
    try {
        PinStore(services().get<SecureStore>(), appClock()).clearPinData();
    } catch (const StoreError&) {
    }
}

// Packets kept in the preferences by older versions move into files. When that fails (the
// preference store cannot be written, no folder can be found) the list stays where it is and
// the move is tried again with the next listing or start.
void moveLegacyPackets(PreferenceStore& prefs) {
    try {
        PacketStore(prefs).migrateLegacyPackets();
    } catch (const std::exception&) {
    }
}

// What the rail's lock button and the hold on sleep follow; the store answers on a worker.
void learnWhetherAPinIsSet(QObject* owner) {
    runPinTask(
        owner, [](PinStore& pins) { return pins.hasPin(); },
        [](bool set) { pinSetNotifier().set(set); }, [](const QString&) {});
}

// The app locks with the desktop session when the host provides the session's signals, and
// holds the machine's sleep back until it has locked.
void followSessionLock(QObject* owner) {
    auto* monitor = services().find<SessionLockMonitor>();
    if (!monitor)
        return;
    SecureStore* secrets = &services().get<SecureStore>();
    new SessionLockFollower(
        *monitor, autoLock(), lockedNotifier(),
        [secrets] { return PinStore(*secrets, appClock()).hasPin(); }, owner);
    new SleepHold(*monitor, autoLock(), pinSetNotifier(), owner);
}

StartupScreens decideScreens(const PreferenceStore& prefs) {
    const bool showOnboarding = !readPref(prefs, prefs::onboardingDone);
    const bool lockSetupDone = readPref(prefs, prefs::lockSetupDone);
    // The PIN set-up comes after the onboarding, never before it.
    return {showOnboarding, !lockSetupDone && !showOnboarding};
}
} // namespace

void runStartup(QMainWindow& hostWindow) {
    loadBundledFonts();
    PreferenceStore& prefs = services().get<PreferenceStore>();
    loadLanguageSetting(prefs);
    loadThemeSettings(prefs);
    followDesktopColorScheme();
    loadAutoLockSettings(prefs);
    const StartupScreens due = decideScreens(prefs);
    const bool lockSetupDone = readPref(prefs, prefs::lockSetupDone);
    lockedNotifier().set(lockSetupDone && autoLock().isEnabled());
    pinSetNotifier().set(false); // until the secure store has answered
    followSessionLock(&hostWindow);
    // Defaults that stand in for a damaged preference file say nothing about the PIN.
    const bool pinUnfinished = !lockSetupDone && damagedPreferencesKeptAs().isEmpty();
    // Neither the first screen nor the user's first step needs these; the window opens first.
    runAfterFirstFrame(&hostWindow, [pinUnfinished, host = &hostWindow] {
        moveLegacyPackets(services().get<PreferenceStore>());
        if (pinUnfinished)
            forgetUnfinishedPin();
        learnWhetherAPinIsSet(host);
    });

    auto& window = services().get<WindowManager>();
    window.ensureInitialized();
    showWhenReady(window);
    hostWindow.setCentralWidget(new AppRoot(due, &hostWindow));
}
