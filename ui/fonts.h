#pragma once

#include <QFont>

// Registers the bundled JetBrains Mono (regular, bold) and Material Icons fonts from the
// compiled-in resources and makes JetBrains Mono the application's font, once per application
// object. False when a font could not be loaded.
bool loadBundledFonts();

// JetBrains Mono at `pixelSize`, unshaped where the script allows it; the family has no
// semi-bold, so anything above normal is bold.
QFont textFont(int pixelSize, QFont::Weight weight = QFont::Normal);
// Material Icons at `pixelSize`, for the icon codepoints of icons.h.
QFont iconFont(int pixelSize);
