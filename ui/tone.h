#pragma once

#include <QColor>

struct Palette;

// The meaning a control's colour carries; each takes the palette's text colour of that meaning.
enum class Tone { Neutral, Accent, Info, Success, Warning, Error };

// The colour of text and icons in `tone`.
QColor toneColor(Tone tone, const Palette& palette);
// The soft fill behind a text or icon of `tone`.
QColor toneTint(Tone tone, const Palette& palette);
