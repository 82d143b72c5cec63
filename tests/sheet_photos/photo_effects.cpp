/*
 * Renders a sheet PDF to an image and applies to it the damage that photographing or scanning
 * causes. Each effect takes a const image and returns a new one, so callers can chain them in any
 * order and reuse one input for several pictures. Code that touches pixels directly works on
 * RGB32, where a scan line is an array of QRgb. The random generators have fixed seeds, so desk
 * grain and noise repeat from run to run. Failures to read, locate, place or encode are thrown as
 * std::runtime_error.
 */
#include "photo_effects.h"

#include <QBuffer>
#include <QImageWriter>
#include <QPainter>
#include <QRandomGenerator>
#include <QTransform>

#include <ReadBarcode.h>
#include <poppler-qt6.h>

#include <algorithm>
#include <memory>
#include <stdexcept>

namespace {
// One pass of a box blur along the rows of a 32-bit image, into `to`.
void boxBlurRows(const QImage& from, QImage& to, int radius) {
    // Keeps one running sum per colour channel, so the cost of a pixel does not grow with the
    // radius. Both images must be 32-bit and of the same size.
    const int width = from.width();
    for (int y = 0; y < from.height(); ++y) {
        const auto* in = reinterpret_cast<const QRgb*>(from.constScanLine(y));
        auto* out = reinterpret_cast<QRgb*>(to.scanLine(y));
        int sums[3] = {0, 0, 0};
        const auto add = [&](int x, int sign) {
            // Positions past either end repeat the edge pixel, so the window stays full and
            // borders do not darken. At x = 0 with radius 2 it holds pixels 0, 0, 0, 1, 2.
            const QRgb pixel = in[std::clamp(x, 0, width - 1)];
            sums[0] += sign * qRed(pixel);
            sums[1] += sign * qGreen(pixel);
            sums[2] += sign * qBlue(pixel);
        };
        for (int x = -radius; x <= radius; ++x)
            add(x, 1);
        const int count = 2 * radius + 1;
        for (int x = 0; x < width; ++x) {
            out[x] = qRgb(sums[0] / count, sums[1] / count, sums[2] / count);
            // Slides the window one pixel right. With radius 2 at x = 5 it covers 3 to 7; pixel 8
            // enters and pixel 3 leaves, giving 4 to 8 for x = 6.
            add(x + radius + 1, 1);
            add(x - radius, -1);
        }
    }
}

QImage blurredRows(const QImage& image, int radius) {
    QImage result(image.size(), QImage::Format_RGB32);
    boxBlurRows(image, result, radius);
    return result;
}

QImage desk(const QSize& canvas) {
    QImage image(canvas, QImage::Format_RGB32);
    QPainter painter(&image);
    QLinearGradient wood(0, 0, canvas.width(), canvas.height());
    wood.setColorAt(0, QColor(0x5a, 0x40, 0x2c));
    wood.setColorAt(1, QColor(0x2e, 0x21, 0x17));
    painter.fillRect(image.rect(), wood);
    // The grain: long faint streaks along the boards.
    QRandomGenerator random(7);
    // One streak for every six rows, so 200 on a canvas 1200 pixels high.
    for (int streak = 0; streak < canvas.height() / 6; ++streak) {
        const int y = random.bounded(canvas.height());
        // bounded() excludes its upper limit: alpha runs from 18 to 47 of 255 and the width from 1
        // to 3 pixels.
        painter.setPen(QPen(QColor(0, 0, 0, 18 + random.bounded(30)), 1 + random.bounded(3)));
        painter.drawLine(0, y, canvas.width(), y + random.bounded(-20, 20));
    }
    return image;
}
} // namespace

// The pixel size follows from the resolution: an A4 page of 210 by 297 mm comes out near 827 by
// 1169 pixels at 100 dpi.
QImage renderedPage(const QByteArray& pdf, double dpi) {
    const std::unique_ptr<Poppler::Document> document = Poppler::Document::loadFromData(pdf);
    if (!document || document->numPages() < 1)
        throw std::runtime_error("the sheet PDF cannot be read by Poppler");
    document->setRenderHint(Poppler::Document::Antialiasing);
    document->setRenderHint(Poppler::Document::TextAntialiasing);
    const std::unique_ptr<Poppler::Page> page = document->page(0);
    QImage image = page->renderToImage(dpi, dpi);
    if (image.isNull())
        throw std::runtime_error("Poppler rendered no page");
    return image.convertToFormat(QImage::Format_RGB32);
}

QRect qrCodeRect(const QImage& page) {
    const QImage grey = page.convertToFormat(QImage::Format_Grayscale8);
    // The view only points into `grey`, which therefore has to live until the read is done. The
    // bytes per line are passed because QImage pads each row to a multiple of four bytes.
    const ZXing::ImageView view(grey.constBits(), grey.width(), grey.height(),
                                ZXing::ImageFormat::Lum, static_cast<int>(grey.bytesPerLine()));
    const ZXing::Result result =
        ZXing::ReadBarcode(view, ZXing::DecodeHints().setFormats(ZXing::BarcodeFormat::QRCode));
    if (!result.isValid())
        throw std::runtime_error("no QR code on the clean page");
    QPolygon corners;
    for (const ZXing::PointI& corner : result.position())
        corners << QPoint(corner.x, corner.y);
    return corners.boundingRect();
}

QImage rotated(const QImage& image, qreal degrees, const QColor& background) {
    const QTransform turn = QTransform().rotate(degrees);
    // The result grows to hold the whole turned image: 800 by 600 turned by 90 degrees needs 600
    // by 800.
    const QRect bounds = turn.mapRect(QRectF(image.rect())).toAlignedRect();
    QImage result(bounds.size(), QImage::Format_RGB32);
    result.fill(background);
    QPainter painter(&result);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    // The origin moves to the middle of the result and turns there. Drawing the image half its
    // size up and left of that origin makes the two centres meet.
    painter.translate(bounds.width() / 2.0, bounds.height() / 2.0);
    painter.rotate(degrees);
    painter.drawImage(QPointF(-image.width() / 2.0, -image.height() / 2.0), image);
    return result;
}

QPolygonF turnedRectangle(const QRectF& inner, qreal degrees) {
    QTransform turn;
    // The calls apply to a point in reverse order: the centre is first moved to the origin, then
    // the turn happens, then the centre moves back.
    turn.translate(inner.center().x(), inner.center().y());
    turn.rotate(degrees);
    turn.translate(-inner.center().x(), -inner.center().y());
    // A polygon made from a rectangle is closed, with a fifth point repeating the first. Keeping
    // four leaves the corners in the order onDesk takes.
    return turn.map(QPolygonF(inner)).mid(0, 4);
}

QImage onDesk(const QImage& page, const QSize& canvas, const QPolygonF& corners) {
    QImage photo = desk(canvas);
    QPainter painter(&photo);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    // A soft shadow: the page's outline, offset and widened in faint steps.
    for (int step = 6; step >= 1; --step) {
        // Six layers of alpha 14 overlap near the page and let about 71% of the desk's light
        // through there. The farthest layer lies 18 pixels right and 24 down, so the edge fades
        // out in steps.
        painter.setBrush(QColor(0, 0, 0, 14));
        painter.drawPolygon(corners.translated(3.0 * step, 4.0 * step));
    }
    QTransform placement;
    // Maps the page's own corners, clockwise from the top-left, to `corners` one by one. The two
    // lists must use the same order, or the page would be drawn mirrored or twisted.
    if (!QTransform::quadToQuad(QPolygonF(QRectF(page.rect())).mid(0, 4), corners, placement))
        throw std::runtime_error("the page corners make no quadrilateral");
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.setTransform(placement);
    painter.drawImage(0, 0, page);
    return photo;
}

QImage blurred(const QImage& image, int radius) {
    QImage result = image.convertToFormat(QImage::Format_RGB32);
    // Three box passes come close to a Gaussian blur. The row blur works in one direction only, so
    // columns are handled by turning the image a quarter, blurring its rows and turning it back.
    for (int pass = 0; pass < 3; ++pass) {
        result = blurredRows(result, radius);
        result = blurredRows(result.transformed(QTransform().rotate(90)), radius)
                     .transformed(QTransform().rotate(-90));
    }
    return result;
}

QImage unevenlyLit(const QImage& image, qreal darkest) {
    QImage result = image.convertToFormat(QImage::Format_RGB32);
    QPainter painter(&result);
    // Multiplying scales each channel by the light at that point. With `darkest` at 0.22, white
    // (255) falls to about 56 in the far corner, while black stays black.
    painter.setCompositionMode(QPainter::CompositionMode_Multiply);
    QLinearGradient light(0, 0, result.width(), result.height());
    light.setColorAt(0, Qt::white);
    light.setColorAt(1, QColor::fromRgbF(darkest, darkest, darkest));
    painter.fillRect(result.rect(), light);
    return result;
}

QImage withGlare(const QImage& image, const QPointF& centre, qreal radius, qreal strength) {
    QImage result = image.convertToFormat(QImage::Format_RGB32);
    QPainter painter(&result);
    QRadialGradient glare(centre, radius);
    // Beyond the radius the gradient continues with its last colour, here fully transparent, so
    // filling the whole picture changes only the inside of the circle. At strength 0.72 a black
    // pixel in the centre rises to about 184, and halfway out the white still covers about 58%.
    glare.setColorAt(0, QColor::fromRgbF(1, 1, 1, strength));
    glare.setColorAt(0.5, QColor::fromRgbF(1, 1, 1, strength * 0.8));
    glare.setColorAt(1, QColor::fromRgbF(1, 1, 1, 0));
    painter.fillRect(result.rect(), glare);
    return result;
}

QImage withNoise(const QImage& image, int amplitude) {
    QImage result = image.convertToFormat(QImage::Format_RGB32);
    QRandomGenerator random(2025);
    for (int y = 0; y < result.height(); ++y) {
        auto* row = reinterpret_cast<QRgb*>(result.scanLine(y));
        for (int x = 0; x < result.width(); ++x) {
            // One shift serves all three channels, so the noise changes brightness rather than
            // adding coloured specks. The upper limit is excluded, hence the + 1: amplitude 6
            // gives -6 to 6.
            const int shift = random.bounded(-amplitude, amplitude + 1);
            // Without the clamp a level such as 253 + 6 = 259 would wrap round to 3 in qRgb and
            // turn a bright pixel dark.
            const auto noisy = [shift](int level) { return std::clamp(level + shift, 0, 255); };
            row[x] = qRgb(noisy(qRed(row[x])), noisy(qGreen(row[x])), noisy(qBlue(row[x])));
        }
    }
    return result;
}

QByteArray encoded(const QImage& image, const char* format, int quality) {
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, format);
    // A quality of -1 leaves the choice to the format's own default.
    writer.setQuality(quality);
    if (!writer.write(image))
        throw std::runtime_error("the image cannot be encoded: " +
                                 writer.errorString().toStdString());
    return buffer.data();
}
