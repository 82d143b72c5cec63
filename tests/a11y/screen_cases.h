#pragma once

#include "tests/fakes/app_harness.h"

#include <QStringList>
#include <QTemporaryDir>
#include <QWidget>

#include <functional>
#include <memory>
#include <vector>

// One screen as the application shows it: `open` starts the app on the harness, drives it to
// the screen and returns the window that holds it (the main window, or a dialog's own window).
struct ScreenCase {
    const char* name;
    std::function<QWidget*(AppHarness&)> open;
    // Object names of the regions read one after the other (the shell's side rail before its
    // page); the reading order is checked inside each region. Empty: the window is one region.
    QStringList regions;
};

// A temporary HOME with an empty documents folder, for one opening of a screen; the stored seed
// of the cases goes there.
std::unique_ptr<QTemporaryDir> freshHome();

// The services the screens reach beyond the harness's (an offline machine, a memory clipboard)
// and the documents folder of HOME as the selected location.
void prepareServices(AppHarness& app);

// Every screen of the application, with its dialogs.
const std::vector<ScreenCase>& screenCases();
