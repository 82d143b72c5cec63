// Writes the image seeds of the image_scan fuzzer into the folder given (fuzz/corpus/image_scan),
// from the packet QR code already there (packet_qr.png): the code as a camera or a scanner
// gives it, so that ZXing-cpp's first look misses and ZBar and the prepared copies are reached;
// the code in every format read; damaged files of each format; and a PDF longer than the pages
// read. Each seed stays small, since libFuzzer mutates whole inputs.
//   cmake --build build/test --target make_image_seeds
//   build/test/tests/sheet_photos/make_image_seeds fuzz/corpus/image_scan
#include "tests/sheet_photos/photo_effects.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QPainter>
#include <QPdfWriter>

#include <cstdio>

namespace {
QImage grey(const QImage& image) {
    return image.convertToFormat(QImage::Format_Grayscale8);
}

QImage enlarged(const QImage& code, int factor) {
    return code.convertToFormat(QImage::Format_RGB32)
        .scaled(code.size() * factor, Qt::IgnoreAspectRatio, Qt::FastTransformation);
}

// Grey levels squeezed into [low, high]: a faded print or a dim scan.
QImage faded(const QImage& image, int low, int high) {
    QImage result = grey(image);
    for (int y = 0; y < result.height(); ++y) {
        uchar* line = result.scanLine(y);
        for (int x = 0; x < result.width(); ++x)
            line[x] = static_cast<uchar>(low + line[x] * (high - low) / 255);
    }
    return result;
}

QImage inPerspective(const QImage& code) {
    const QPolygonF corners{{60, 30}, {330, 55}, {300, 290}, {40, 250}};
    return onDesk(code, {380, 320}, corners);
}

// The start of a PNG whose header claims `size` pixels: the signature and the header chunk.
QByteArray pngHeaderOnly(const QSize& size) {
    QImage blank(size, QImage::Format_Mono);
    blank.fill(1);
    return encoded(blank, "png").left(33);
}

// A PDF of `count` blank pages of one inch: more than the pages read.
QByteArray blankPages(int count) {
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    QPdfWriter writer(&buffer);
    writer.setPageSize(QPageSize(QSizeF(1, 1), QPageSize::Inch));
    writer.setPageMargins({});
    QPainter painter(&writer);
    for (int page = 1; page < count; ++page)
        writer.newPage();
    painter.end();
    return buffer.data();
}

QByteArray withByteFlipped(QByteArray bytes, qsizetype at) {
    bytes[at] = static_cast<char>(~bytes[at]);
    return bytes;
}

bool write(const QDir& folder, const QString& name, const QByteArray& bytes) {
    QFile file(folder.filePath(name));
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size()) {
        std::fprintf(stderr, "cannot write %s\n", qPrintable(file.fileName()));
        return false;
    }
    return true;
}
} // namespace

int main(int argc, char** argv) {
    QGuiApplication app(argc, argv); // the desk's shadow is painted
    if (argc != 2) {
        std::fprintf(stderr, "usage: make_image_seeds CORPUS_FOLDER\n");
        return 2;
    }
    const QDir folder(QString::fromLocal8Bit(argv[1]));
    const QImage code(folder.filePath(QStringLiteral("packet_qr.png")));
    if (code.isNull()) {
        std::fprintf(stderr, "no packet_qr.png in %s\n", argv[1]);
        return 1;
    }
    const QImage big = enlarged(code, 2);
    const QByteArray png = encoded(grey(code), "png");
    const QByteArray jpeg = encoded(grey(code), "jpeg", 60);
    const QByteArray pdf = [&] {
        QFile file(folder.filePath(QStringLiteral("packet_qr_page.pdf")));
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }();
    const QList<std::pair<QString, QByteArray>> seeds{
        {"blurred.png", encoded(grey(blurred(big, 3)), "png")},
        {"faded_uneven.png", encoded(faded(unevenlyLit(big, 0.5), 90, 170), "png")},
        {"glare.png", encoded(grey(withGlare(big, {150, 150}, 70, 0.7)), "png")},
        {"perspective_desk.jpg", encoded(grey(inPerspective(big)), "jpeg", 50)},
        {"turned_noisy.png",
         encoded(grey(withNoise(rotated(enlarged(code, 1), 33, Qt::white), 24)), "png")},
        {"code.jpg", jpeg},
        {"code.bmp", encoded(grey(code).convertToFormat(QImage::Format_Indexed8), "bmp")},
        {"code.webp", encoded(grey(code), "webp", 90)},
        {"code.tiff", encoded(grey(code), "tiff")},
        {"truncated.png", png.left(png.size() / 2)},
        {"bad_crc.png", withByteFlipped(png, png.size() / 2)},
        {"truncated.jpg", jpeg.left(jpeg.size() / 2)},
        {"huge_header.png", pngHeaderOnly({10000, 6000})},
        {"header_only.tiff", QByteArray("II*\0\x08\0\0\0", 8)},
        {"header_only.webp", QByteArray("RIFF\x10\0\0\0WEBPVP8 ", 16)},
        {"truncated.pdf", pdf.left(pdf.size() / 2)},
        {"blank_21_pages.pdf", blankPages(21)},
    };
    bool written = true;
    for (const auto& [name, bytes] : seeds)
        written = write(folder, name, bytes) && written;
    return written ? 0 : 1;
}
