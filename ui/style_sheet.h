#pragma once

#include <QString>

struct Palette;

// The application-wide style of the widgets screens share: text fields, primary buttons,
// scroll areas and scrollbars. It takes its colours from the application palette.
QString appStyleSheet();

// Makes `palette` the colours of every widget (Qt palette and style sheet).
void applyPalette(const Palette& palette);
