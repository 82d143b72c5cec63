#pragma once

#include "app/root_switch.h"

#include <QWidget>

#include <memory>

class AppNavigator;
class ScreenStack;

// The top of the screen tree: the lock gate around the activity listener around the screen
// stack, whose home is the RootSwitch; Control+L locks the app from any screen. It applies the
// active palette and follows changes of it. When it is first shown it says so if this run started
// from default preferences because the preference file was damaged.
class AppRoot : public QWidget {
    Q_OBJECT
public:
    explicit AppRoot(StartupScreens due, QWidget* parent = nullptr);
    ~AppRoot() override;

    ScreenStack* screenStack() const { return stack_; }

protected:
    void showEvent(QShowEvent* event) override;

private:
    void applyAppearance();

    ScreenStack* stack_ = nullptr;
    // Goes before the screens do, so that no screen closing in the teardown calls back.
    std::unique_ptr<AppNavigator> navigator_;
    bool shownOnce_ = false;
};
