#pragma once

class QMainWindow;

// The application library's entry point: runs the start-up sequence once (language, theme,
// auto-lock, the first screen, the PIN wipe when the set-up was never completed, the
// start-locked rule), asks the window service to size, centre, title and show the window, and
// mounts the screen tree into `window`.
void runStartup(QMainWindow& window);
