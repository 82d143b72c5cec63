// Writes the image seeds of the image_scan fuzzer into the folder given (fuzz/corpus/image_scan),
// from the packet QR code already there (packet_qr.png): the code as a camera or a scanner
// gives it, so that ZXing-cpp's first look misses and ZBar and the prepared copies are reached;
// the code in every format read, transparent, beside a code that holds no packet, on two PDF
// pages, and the same packet in two codes of different text; damaged files of each format; and
// images and PDF files beyond the bounds read; small cousins of the hostile files of the decode
// benchmark (tests/sheet_photos/hostile_files.h), for the mutations to grow. Each seed stays small, since libFuzzer mutates whole
// inputs. The PDF files differ from run to run (their creation date): keep the committed ones
// unless they must change.
//   cmake --build build/test --target make_image_seeds
//   build/test/tests/sheet_photos/make_image_seeds fuzz/corpus/image_scan
#include "browse/qr_matrix.h"
#include "tests/sheet_photos/hostile_files.h"
#include "tests/sheet_photos/photo_effects.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QPainter>
#include <QPdfWriter>

#include <algorithm>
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

// A whole PNG of `size` blank pixels, one bit each: small on disk, refused from its header.
QByteArray blankPng(const QSize& size) {
    QImage blank(size, QImage::Format_Mono);
    blank.fill(1);
    return encoded(blank, "png");
}

// `text` as a QR code of two pixels a module with a quiet zone of four modules.
QImage qrImage(const QByteArray& text) {
    const QrMatrix matrix = encodeQr(text);
    const int quiet = 4;
    QImage image((matrix.size() + 2 * quiet) * 2, (matrix.size() + 2 * quiet) * 2,
                 QImage::Format_Grayscale8);
    image.fill(255);
    QPainter painter(&image);
    for (int row = 0; row < matrix.size(); ++row)
        for (int column = 0; column < matrix.size(); ++column)
            if (matrix.isDark(row, column))
                painter.fillRect((column + quiet) * 2, (row + quiet) * 2, 2, 2, Qt::black);
    return image;
}

// Two codes side by side.
QImage sideBySide(const QImage& left, const QImage& right) {
    QImage both(left.width() + right.width(), std::max(left.height(), right.height()),
                QImage::Format_Grayscale8);
    both.fill(255);
    QPainter painter(&both);
    painter.drawImage(0, 0, left);
    painter.drawImage(left.width(), 0, right);
    return both;
}

// The dark modules on a transparent background, as a screenshot tool may save them.
QImage transparent(const QImage& code) {
    QImage image = code.convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < image.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < image.width(); ++x)
            line[x] = qGray(line[x]) > 127 ? qRgba(0, 0, 0, 0) : qRgba(0, 0, 0, 255);
    }
    return image;
}

// A PDF of `count` pages of one inch, each showing `picture` (none: blank pages).
QByteArray inchPages(int count, const QImage& picture = {}) {
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    QPdfWriter writer(&buffer);
    writer.setPageSize(QPageSize(QSizeF(1, 1), QPageSize::Inch));
    writer.setPageMargins({});
    QPainter painter(&writer);
    for (int page = 0; page < count; ++page) {
        if (page > 0)
            writer.newPage();
        if (!picture.isNull())
            painter.drawImage(QRect(0, 0, writer.width(), writer.height()), picture);
    }
    painter.end();
    return buffer.data();
}

// One blank page of a square metre: more pixels at the usual resolution than a page may have.
QByteArray largeBlankPage() {
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    QPdfWriter writer(&buffer);
    writer.setPageSize(QPageSize(QSizeF(1000, 1000), QPageSize::Millimeter));
    QPainter(&writer).end();
    return buffer.data();
}

QByteArray withByteFlipped(QByteArray bytes, qsizetype at) {
    bytes[at] = static_cast<char>(~bytes[at]);
    return bytes;
}

QByteArray readSeed(const QDir& folder, const char* name) {
    QFile file(folder.filePath(QLatin1String(name)));
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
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
    // One packet as JSON and as a legacy string, from the packet string seeds beside.
    const QByteArray json = readSeed(folder, "../packet_string/packet");
    const QByteArray legacy = readSeed(folder, "../packet_string/qmv1");
    const QByteArray pdf = readSeed(folder, "packet_qr_page.pdf");
    if (json.isEmpty() || legacy.isEmpty() || pdf.isEmpty()) {
        std::fprintf(stderr, "%s needs packet_qr_page.pdf and ../packet_string/{packet,qmv1}\n",
                     argv[1]);
        return 1;
    }
    const QImage big = enlarged(code, 2);
    const QByteArray png = encoded(grey(code), "png");
    const QByteArray jpeg = encoded(grey(code), "jpeg", 60);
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
        {"huge.png", blankPng({10000, 6000})},
        {"transparent.png", encoded(transparent(code), "png")},
        {"two_codes_and_text.png",
         encoded(sideBySide(sideBySide(grey(code), grey(code)), qrImage("not a packet")), "png")},
        {"one_packet_two_ways.png", encoded(sideBySide(qrImage(json), qrImage(legacy)), "png")},
        {"large_page.pdf", largeBlankPage()},
        {"same_packet_on_two_pages.pdf", inchPages(2, code)},
        {"header_only.tiff", QByteArray("II*\0\x08\0\0\0", 8)},
        {"header_only.webp", QByteArray("RIFF\x10\0\0\0WEBPVP8 ", 16)},
        {"truncated.pdf", pdf.left(pdf.size() / 2)},
        {"blank_21_pages.pdf", inchPages(21)},
        {"empty_scans.jpg", jpegOfEmptyScans(64, 120)},
        {"nested_forms.pdf", pdfOfNestedForms(2, 3)},
        {"striped_pages.pdf", pdfOfStripedPages(1, 8)},
        {"one_large_image.pdf", pdfOfOneImage(3000)},
    };
    bool written = true;
    for (const auto& [name, bytes] : seeds)
        written = write(folder, name, bytes) && written;
    return written ? 0 : 1;
}
