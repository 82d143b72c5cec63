#pragma once

#include <QList>
#include <QRect>
#include <QStringList>

class QWidget;

// One stop of the Tab key: the widget, where it lies in the window before anything scrolled,
// and the index of the region that holds it.
struct TabStop {
    QWidget* widget;
    QRect place;
    int region;
};

// The widgets that Tab visits in `window`, once round, from real key presses; the cycle starts
// at the stop that comes first in reading order. `regions` are object names of widgets read one
// after the other (a widget in none of them belongs to a last region).
QList<TabStop> tabCycle(QWidget* window, const QStringList& regions);

// Where the cycle leaves the reading order. Regions come in their order; inside a region a
// stop follows the one before it on the same row (their heights overlap by at least half of the
// smaller one) further right, or on a row further down.
QStringList readingOrderFaults(const QList<TabStop>& cycle);
