#include "sheet_photos.h"

#include "browse/sheet_export.h"
#include "chromium_print.h"
#include "photo_effects.h"
#include "storage/packet_store.h"
#include "tests/fakes/memory_preference_store.h"
#include "tests/support/qr_sheet_images.h"
#include "tests/support/sealed_sheet_packet.h"

#include <QFile>

#include <cmath>
#include <stdexcept>

namespace {
// Both sheets get this moment as their print time instead of the current one, which would vary
// between runs.
const QDateTime printedAt(QDate(2025, 3, 14), QTime(9, 30), Qt::UTC);

QByteArray fileBytes(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw std::runtime_error("cannot read " + path.toStdString());
    return file.readAll();
}

void writeFile(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    // write() returns the number of bytes accepted, or -1 on error, so comparing with the size
    // catches a short write as well as a failed one.
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
        throw std::runtime_error("cannot write " + path.toStdString());
}

// A4 is 297 mm tall and an inch is 25.4 mm, which makes about 11.69 inches.
constexpr double a4HeightInches = 297 / 25.4;

// The first page rendered so that it is about `pixels` tall.
QImage pageOfHeight(const QByteArray& pdf, int pixels) {
    // For 1080 pixels this gives about 92.4 dpi.
    return renderedPage(pdf, pixels / a4HeightInches);
}

// The page lying in the middle of a desk, turned by `degrees`.
QImage deskPhoto(const QImage& page, const QSize& canvas, qreal degrees) {
    // The page keeps its pixel size here, so it has to be rendered small enough for the canvas
    // beforehand. Its centre is put on the canvas centre, and turning about that point keeps it
    // there.
    QRectF inner(QPointF(), QSizeF(page.size()));
    inner.moveCenter(QRectF(QPointF(), QSizeF(canvas)).center());
    return onDesk(page, canvas, turnedRectangle(inner, degrees));
}

// The same with the first page of the PDF, filling `fill` of the photo's height.
QImage deskPhoto(const QByteArray& pdf, const QSize& canvas, qreal fill, qreal degrees) {
    // At `fill` 0.9 on a canvas 1200 pixels high the page is rendered 1080 pixels tall, so placing
    // it needs no scaling.
    return deskPhoto(pageOfHeight(pdf, static_cast<int>(canvas.height() * fill)), canvas, degrees);
}

// The page photographed from near its bottom edge, the camera tilted: the top edge is shorter
// and the sides converge.
QImage seenAtAngle(const QByteArray& pdf, const QSize& canvas) {
    // The sides of A4 are in the ratio 1 to the square root of 2. On a 1600 by 1200 photo the page
    // measures 1080 by about 764 pixels; the top edge then spans 0.76 of that width, about 580,
    // and the bottom edge 1.06, about 810.
    const qreal height = canvas.height() * 0.9;
    const qreal width = height / std::sqrt(2.0);
    const qreal middle = canvas.width() / 2.0;
    const qreal top = (canvas.height() - height) / 2;
    // Clockwise from the top-left, as onDesk needs them. The extra 12 and 18 pixels tilt the top
    // and bottom edges slightly.
    const QPolygonF corners{{middle - width * 0.36, top},
                            {middle + width * 0.40, top + 12},
                            {middle + width * 0.56, top + height},
                            {middle - width * 0.50, top + height - 18}};
    return onDesk(pageOfHeight(pdf, static_cast<int>(height)), canvas, corners);
}

QImage withGlareOnQr(const QImage& page) {
    const QRect qr = qrCodeRect(page);
    // The code is located on `page` itself, so this runs on the flat render, before the page is
    // laid on a desk. For a code 200 pixels wide and high, the blot is centred 140 right and 60
    // down from its top-left corner, with a radius of 80.
    return withGlare(page, QPointF(qr.left() + qr.width() * 0.7, qr.top() + qr.height() * 0.3),
                     qr.width() * 0.4, 0.72);
}

QImage croppedToQr(const QImage& page) {
    const QRect qr = qrCodeRect(page);
    // A twentieth of the code's width on each side: a code of 200 pixels gets 10 all round and
    // makes a picture of 220.
    const int margin = qr.width() / 20;
    return page.copy(qr.adjusted(-margin, -margin, margin, margin));
}

SheetPhoto pngPhoto(const QString& name, const QImage& image) {
    // PNG loses nothing, so the image passed in is also what the file holds.
    return {name, encoded(image, "png"), image};
}

SheetPhoto jpegPhoto(const QString& name, const QImage& image, int quality) {
    const QByteArray bytes = encoded(image, "jpeg", quality);
    // JPEG changes the pixels, so the picture is decoded from the encoded bytes. A test that uses
    // `bytes` and one that uses `image` then see the same damage.
    return {name, bytes, QImage::fromData(bytes, "jpeg")};
}

} // namespace

QList<SheetPhoto> pdfSheetPhotos(const QByteArray& pdf) {
    const QSize photo(1600, 1200);
    // Rendered once and shared by the cases that each add a different defect to the same scene.
    const QImage onTheDesk = deskPhoto(pdf, photo, 0.9, -5);
    const QImage page100 = renderedPage(pdf, 100);
    const QImage page150 = renderedPage(pdf, 150);
    return {
        {QStringLiteral("PDF sheet file"), pdf, {}},
        pngPhoto(QStringLiteral("page at 75 dpi"), renderedPage(pdf, 75)),
        pngPhoto(QStringLiteral("page at 150 dpi"), page150),
        pngPhoto(QStringLiteral("page at 300 dpi"), renderedPage(pdf, 300)),
        pngPhoto(QStringLiteral("turned 90°"), rotated(page100, 90, Qt::white)),
        pngPhoto(QStringLiteral("upside down"), rotated(page100, 180, Qt::white)),
        pngPhoto(QStringLiteral("tilted 4°"), rotated(renderedPage(pdf, 120), 4, Qt::white)),
        jpegPhoto(QStringLiteral("photo on a desk"), withNoise(onTheDesk, 6), 90),
        jpegPhoto(QStringLiteral("12 MP photo on a desk"),
                  withNoise(deskPhoto(pdf, QSize(4000, 3000), 0.85, 3), 8), 88),
        jpegPhoto(QStringLiteral("seen at an angle"), withNoise(seenAtAngle(pdf, photo), 6), 90),
        jpegPhoto(QStringLiteral("out of focus"), blurred(onTheDesk, 2), 90),
        jpegPhoto(QStringLiteral("JPEG at quality 15"), onTheDesk, 15),
        jpegPhoto(QStringLiteral("dim, uneven light"), unevenlyLit(onTheDesk, 0.22), 90),
        jpegPhoto(QStringLiteral("glare on the QR code"),
                  deskPhoto(withGlareOnQr(pageOfHeight(pdf, 1080)), photo, -5), 90),
        pngPhoto(QStringLiteral("cropped to the QR code"), croppedToQr(page150)),
        jpegPhoto(QStringLiteral("phone photo: angle, blur, dim light, noise"),
                  withNoise(unevenlyLit(blurred(seenAtAngle(pdf, photo), 1), 0.4), 10), 70),
    };
}

// Needs real PDF bytes. When Chromium is not installed the printed sheet is empty and renderedPage
// would throw, so a caller has to look at `chromiumMissing` first.
QList<SheetPhoto> printedHtmlSheetPhotos(const QByteArray& pdf) {
    const QSize photo(1600, 1200);
    return {
        {QStringLiteral("printed HTML sheet file"), pdf, {}},
        pngPhoto(QStringLiteral("printed HTML page at 100 dpi"), renderedPage(pdf, 100)),
        jpegPhoto(QStringLiteral("printed HTML sheet at an angle, uneven light"),
                  unevenlyLit(withNoise(seenAtAngle(pdf, photo), 6), 0.35), 85),
    };
}

SheetPrints makeSheetPrints(const QString& folder) {
    MemoryPreferenceStore preferences;
    const PacketStore store(preferences);
    const QStringList written = store.saveToLocations(sealedSheetPacket(), {folder});
    const QList<SeedPacket> stored = store.loadPacketsFrom({folder});
    if (written.size() != 1 || stored.size() != 1)
        throw std::runtime_error("the packet was not saved once");
    SheetPrints prints;
    prints.packetFile = fileBytes(written.first());
    prints.pdfSheet = buildSheetDocument(stored.first(), SheetKind::Pdf, printedAt).bytes;
    const QString html = folder + QStringLiteral("/sheet.html");
    writeFile(html, buildSheetDocument(stored.first(), SheetKind::Html, printedAt).bytes);
    prints.printedHtmlSheet = printedByChromium(html, folder, prints.chromiumMissing);
    return prints;
}

QByteArray photoOfManySheets(const QStringList& texts) {
    const QImage grid = QImage::fromData(qrGridPng(texts), "png");
    const QSize canvas = grid.size() * 5 / 4;
    QRectF page(QPointF(), QSizeF(grid.size()));
    page.moveCenter(QRectF(QPointF(), QSizeF(canvas)).center());
    return encoded(withNoise(onDesk(grid, canvas, turnedRectangle(page, 3)), 6), "jpeg", 90);
}
