#pragma once

#include <functional>

class QWidget;

// Work that the first screen does not need waits until the window is on screen, so the window
// opens sooner:
//
//   runAfterFirstFrame(this, [this] { loadCount(); });
//
// `work` runs once on the widget's thread, on the first turn of the event loop after the window
// holding `widget` was first exposed (at once, on the next turn, when it already is, also when
// `widget` is placed in it later). It never runs once `widget` is gone. Works run in the order
// they were asked for, across widgets.
void runAfterFirstFrame(QWidget* widget, std::function<void()> work);
