#pragma once

#include <QString>

class QColor;
class QPainter;
struct Palette;

// The small pills a seed card shows beside its date. Each is drawn with its left edge at `left`,
// centred on `centreY`, and returns its width.

// A tinted pill of `color` with an icon and a short text.
int paintCardPill(QPainter& painter, char16_t icon, const QString& text, int left, int centreY,
                  const QColor& color);
// Amber, when the packet lacks an identical copy in a selected location: a copy icon and "2/3"
// (identical copies / selected locations).
int paintCopyBadge(QPainter& painter, const QString& text, int left, int centreY,
                   const Palette& palette);
// Red, when another seed carries the packet's Id.
int paintConflictBadge(QPainter& painter, const QString& text, int left, int centreY,
                       const Palette& palette);
