#pragma once

#include <QColor>

struct Palette;

// The meaning a control's colour carries. Info and Accent take the palette's accent; the others
// are the fixed message colours, the same in every palette.
enum class Tone { Neutral, Accent, Info, Success, Warning, Error };

// The colour of text and icons in `tone`.
QColor toneColor(Tone tone, const Palette& palette);
// The soft fill behind a text or icon of `tone`.
QColor toneTint(Tone tone, const Palette& palette);
