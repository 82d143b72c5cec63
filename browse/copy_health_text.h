#pragma once

#include "storage/copy_health.h"

#include <QString>

// What the screens say about a packet's copies, in the current language.

// "Identical copy", "Different copy", "Missing".
QString copyStateText(CopyState state);
// "2/3": identical copies over selected locations.
QString copyCountText(const CopyHealth& health);
// The same count in words, for tooltips and assistive technology.
QString copyCountWords(const CopyHealth& health);
