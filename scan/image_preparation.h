#pragma once

#include <QImage>

// Copies of a photo or a scan that help a QR decoder where the image as it is fails. Each takes
// and gives an 8-bit grey image (QImage::Format_Grayscale8).

// The image in grey; transparent parts become white paper, not black.
QImage greyImage(const QImage& image);

// True when the image has dark and light parts far enough apart to hold a QR code: a blank
// page, or a wall in even light, has not, and need not be searched further.
bool hasContrast(const QImage& grey);

// Darkest percent to black, brightest percent to white, the rest spread evenly between: a dim
// or washed-out photo gets the full range back.
QImage stretchedContrast(const QImage& grey);

// Scaled so that its longer side is `side` pixels, averaging (or smoothing) as it goes.
QImage scaledToSide(const QImage& grey, int side);

// Each pixel pushed away from the mean of its neighbourhood (an unsharp mask), so that the
// edges a slightly out-of-focus photo softened between modules come back.
QImage sharpened(const QImage& grey);

// Black and white against the mean of each pixel's neighbourhood, so that uneven light (a shadow
// across the sheet, a lamp on one side) does not swallow half the modules.
QImage binarised(const QImage& grey);

// Every `factor`-th pixel of every `factor`-th row: a smaller copy made in a few milliseconds
// even of a large photo, sharp enough for a code of several pixels a module.
QImage subsampled(const QImage& grey, qreal factor);
