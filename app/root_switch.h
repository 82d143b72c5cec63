#pragma once

#include <QWidget>

// Which first screen is due, decided once at start-up.
struct StartupScreens {
    bool showOnboarding = false;
    bool needsLockSetup = false;
};

// The home of the screen stack. Shows exactly one of the onboarding, the PIN set-up and the
// navigation shell, and only ever moves forward through them.
class RootSwitch : public QWidget {
    Q_OBJECT
public:
    // Empty until showDueScreen().
    explicit RootSwitch(StartupScreens due, QWidget* parent = nullptr);

    // Makes the due screen. Called once the switch is in its window's tree: a screen made in
    // place is styled once, where one moved into the tree later is styled again, widget by
    // widget.
    void showDueScreen();
    QWidget* currentScreen() const { return current_; }

private:
    void onOnboardingFinished();
    void onLockSetupDone();
    QWidget* buildScreen();

    StartupScreens due_;
    QWidget* current_ = nullptr;
};
