#include "app/root_switch.h"

#include "app/navigation_shell.h"
#include "app/onboarding_screen.h"
#include "lock/auto_lock.h"
#include "lock/ui/pin_setup_screen.h"
#include "platform/preference_store.h"
#include "platform/service_registry.h"
#include "settings/preferences.h"
#include "ui/first_frame.h"

#include <QVBoxLayout>

RootSwitch::RootSwitch(StartupScreens due, QWidget* parent)
    : QWidget(parent)
    , due_(due) {
    setObjectName(QStringLiteral("rootSwitch"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
}

void RootSwitch::onOnboardingFinished() {
    // Read again here, because start-up leaves needsLockSetup false while the onboarding is due,
    // even when the lock set-up is still to come.
    const bool lockSetupDone = readPref(services().get<PreferenceStore>(), prefs::lockSetupDone);
    due_.showOnboarding = false;
    due_.needsLockSetup = !lockSetupDone;
    showDueScreen();
}

// A failing write (StoreError) leaves the set-up screen in place for its caller to report.
void RootSwitch::onLockSetupDone() {
    // Written before the flag changes, so a throw leaves due_ and current_ as they were.
    writePref(services().get<PreferenceStore>(), prefs::lockSetupDone, true);
    due_.needsLockSetup = false;
    showDueScreen();
}

void RootSwitch::showDueScreen() {
    // Behind the lock screen the shell is not seen: the window opens without it.
    const bool shellDue = !due_.showOnboarding && !due_.needsLockSetup;
    if (shellDue && lockedNotifier().value() && !window()->isVisible()) {
        runAfterFirstFrame(this, [this] { showDueScreen(); });
        return;
    }
    // The old screen may be inside the callback that brought us here.
    if (current_) {
        current_->hide();
        current_->deleteLater();
    }
    current_ = buildScreen();
    layout()->addWidget(current_);
    current_->show();
}

QWidget* RootSwitch::buildScreen() {
    if (due_.showOnboarding)
        return new OnboardingScreen([this] { onOnboardingFinished(); }, this);
    if (due_.needsLockSetup)
        return new PinSetupScreen([this] { onLockSetupDone(); }, this);
    return new NavigationShell(this);
}
