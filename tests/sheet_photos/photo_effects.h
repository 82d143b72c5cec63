#pragma once

#include <QByteArray>
#include <QColor>
#include <QImage>
#include <QPolygonF>
#include <QRect>
#include <QSize>

// What a camera, a scanner or a user's hands do to a printed sheet, on QImage and QPainter.

// The first page of a PDF rendered by Poppler at `dpi`, in colour. Throws std::runtime_error.
QImage renderedPage(const QByteArray& pdf, double dpi);

// The QR code's bounding box on a clean render, as ZXing-cpp locates it. Throws when there is
// none.
QRect qrCodeRect(const QImage& page);

// Turned by `degrees` (clockwise) about its centre, the corners filled with `background`.
QImage rotated(const QImage& image, qreal degrees, const QColor& background);

// The page's corners placed at `corners` (top-left, top-right, bottom-right, bottom-left) on a
// dark wooden desk of `canvas` pixels, with a soft shadow under the page: a photo of the sheet
// lying on a desk, in perspective when the corners are no rectangle.
QImage onDesk(const QImage& page, const QSize& canvas, const QPolygonF& corners);

// The rectangle `inner` of `canvas` turned by `degrees` about its centre, as corners for onDesk.
QPolygonF turnedRectangle(const QRectF& inner, qreal degrees);

// Out of focus: three passes of a box blur of `radius` pixels.
QImage blurred(const QImage& image, int radius);

// Light that falls off across the picture, from full at the top-left to `darkest` (0 to 1) at
// the bottom-right, as under a desk lamp.
QImage unevenlyLit(const QImage& image, qreal darkest);

// A glossy reflection: a white blot of `radius` pixels around `centre` that washes out what is
// under it up to `strength` (0 to 1).
QImage withGlare(const QImage& image, const QPointF& centre, qreal radius, qreal strength);

// Fine sensor noise of up to `amplitude` grey levels either way, the same for every run.
QImage withNoise(const QImage& image, int amplitude);

// The image as a file of `format` ("png", "jpeg"); `quality` for JPEG.
QByteArray encoded(const QImage& image, const char* format, int quality = -1);
