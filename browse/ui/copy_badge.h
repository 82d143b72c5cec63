#pragma once

#include <QString>

class QPainter;
struct Palette;

// The small amber pill a seed card shows when its packet lacks an identical copy in a selected
// location: a copy icon and "2/3" (identical copies / selected locations). Drawn with its left
// edge at `left`, centred on `centreY`.
void paintCopyBadge(QPainter& painter, const QString& text, int left, int centreY,
                    const Palette& palette);
