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
    explicit RootSwitch(StartupScreens due, QWidget* parent = nullptr);

    QWidget* currentScreen() const { return current_; }

private:
    void onOnboardingFinished();
    void onLockSetupDone();
    void rebuild();
    QWidget* buildScreen();

    StartupScreens due_;
    QWidget* current_ = nullptr;
};
