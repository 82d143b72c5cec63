/*
 * Feeds pictures, PDFs and damaged files, built in memory for the most part, to findPacketsInImage
 * and findPacketsInFile, and checks which packets come back or which message is thrown. The
 * helpers draw the QR codes of packet texts and encode them as an image or a PDF; textsOf then
 * reduces a result to its texts, and scanError reduces a failure to its message, to be compared
 * with translate(). The scans go through buildTreeDecoder, except in the two tests that check
 * codesRead, which use the function's default decoding. The tests share nothing but the two
 * constant packets.
 */
#include "scan/packets_in_image.h"
#include "tests/scan/decoder_under_test.h"

#include "browse/qr_png.h"
#include "i18n/translate.h"
#include "tests/fakes/qstring_printer.h"
#include "tests/sheet_photos/photo_effects.h"
#include "tests/sheet_photos/sheet_photos.h"
#include "tests/support/qr_sheet_images.h"
#include "vault/seed_packet.h"

#include <QBuffer>
#include <QFile>
#include <QImageWriter>
#include <QPainter>
#include <QPdfWriter>
#include <QTemporaryDir>
#include <QtEndian>

#include <gtest/gtest.h>

#include <functional>
#include <zlib.h>

namespace {

// Only the label varies between calls. The two packets below therefore have the same id, salt and
// nonce, and a scan that told packets apart by id would lose one of them.
QString packetText(const QString& label) {
    SeedPacket packet;
    packet.salt = QStringLiteral("q3Jk0lTzX2m9bW1cYp4eRA==");
    packet.nonce = QStringLiteral("5mYcB8kq2TjVw0aL");
    packet.tag = QStringLiteral("Vf0c2Jt1Hq9xPz7yKk3mNA==");
    packet.ciphertext = QStringLiteral("xT4b9Qm2Lr8vZc1Nf6Hs0Kw3Yp7Ue5Ja2Gd9Bi4Ol6Tq1Xn8Rv3Mz0");
    packet.createdUtc = QStringLiteral("2025-03-14T09:26:53.589793Z");
    packet.label = label;
    packet.id = QStringLiteral("3f2a9c1e-7b4d-4e21-9a6f-0c8d2e5b7a13");
    return packetJsonText(packet);
}

// The accented label also checks the character encoding: if the text were read back in another one
// than it was drawn in, it would no longer equal this string.
const QString firstPacket = packetText(QStringLiteral("Coffre Éléonore"));
const QString secondPacket = packetText(QStringLiteral("Cold wallet"));

QImage qrImage(const QString& text) {
    return QImage::fromData(renderQrPng(text, 300), "png");
}

// The QR codes of the texts in a row on white paper.
QImage qrCodesInARow(const QStringList& texts) {
    // Each code gets a slot of 340 pixels, starting 20 pixels from the left edge. Two codes make a
    // row 720 pixels wide, with the images drawn at x = 20 and x = 360. An empty list would leave
    // a strip 40 pixels wide.
    QImage row(340 * static_cast<int>(texts.size()) + 40, 380, QImage::Format_RGB32);
    row.fill(Qt::white);
    QPainter painter(&row);
    for (qsizetype i = 0; i < texts.size(); ++i)
        painter.drawImage(QPoint(20 + 340 * static_cast<int>(i), 40), qrImage(texts[i]));
    return row;
}

// Besides collecting the texts in the order found, this checks that each packet, written out
// again, gives exactly the text reported with it. That holds for a legacy string too, which is
// reported as the JSON text and not as the string read from the code.
QStringList textsOf(const PacketsInImage& found) {
    QStringList texts;
    for (const FoundPacket& packet : found.packets) {
        EXPECT_EQ(packetJsonText(packet.packet), packet.text);
        texts.append(packet.text);
    }
    return texts;
}

// The translated message findPacketsInImage throws for `bytes`, or "no error".
QString scanError(const std::function<PacketsInImage()>& scan) {
    // Only ImageScanError becomes a message; an exception of another type leaves this function and
    // fails the test. A scan that succeeds gives "no error", which differs from the messages
    // expected, so an unexpected success shows up as a failed comparison.
    try {
        scan();
    } catch (const ImageScanError& error) {
        return QString::fromUtf8(error.what());
    }
    return QStringLiteral("no error");
}

QString scanError(const QByteArray& bytes) {
    return scanError([&bytes] { return findPacketsInImage(bytes, buildTreeDecoder()); });
}

QByteArray bigEndian(quint32 value) {
    QByteArray bytes(4, '\0');
    // PNG stores its numbers with the highest byte first: 8000, which is 0x1F40, becomes the bytes
    // 00 00 1F 40.
    qToBigEndian(value, bytes.data());
    return bytes;
}

// One PNG chunk: length, type, data, checksum.
QByteArray pngChunk(const QByteArray& type, const QByteArray& data) {
    // The checksum covers the type and the data but not the length, and the length counts the data
    // alone. The closing IEND chunk thus has length 0 and a checksum over its four letters. A
    // wrong checksum would make the file damaged for another reason than its missing pixels.
    const QByteArray typed = type + data;
    const auto crc = crc32(0, reinterpret_cast<const Bytef*>(typed.constData()),
                           static_cast<uInt>(typed.size()));
    return bigEndian(static_cast<quint32>(data.size())) + typed +
           bigEndian(static_cast<quint32>(crc));
}

// A PNG file of `width` x `height` RGB pixels whose pixels are missing: its header is whole, its
// image data a few bytes of nothing.
QByteArray pngWithoutPixels(quint32 width, quint32 height) {
    // The explicit length 5 is needed because the literal holds zero bytes. Without it the text
    // would end at the first of them, and the header would be 10 bytes long instead of the 13 that
    // PNG requires.
    const QByteArray header =
        bigEndian(width) + bigEndian(height) + QByteArray("\x08\x02\0\0\0", 5);
    return QByteArray("\x89PNG\r\n\x1a\n", 8) + pngChunk("IHDR", header) +
           pngChunk("IDAT", QByteArray("\x78\x9c\x03\0\0\0\0\x01", 8)) + pngChunk("IEND", {});
}

// A BMP file header and info header for `width` x `height` 24-bit pixels, without the pixels.
QByteArray bmpHeaderOnly(qint32 width, qint32 height) {
    // The 54 bytes are a file header of 14 and an info header of 40. The 54 written at offset 10
    // says where the pixels would start, which is just past the end of this array. Fields that are
    // not set below stay zero.
    QByteArray bmp(54, '\0');
    bmp[0] = 'B';
    bmp[1] = 'M';
    qToLittleEndian<quint32>(54, bmp.data() + 10);
    qToLittleEndian<quint32>(40, bmp.data() + 14);
    qToLittleEndian(width, bmp.data() + 18);
    qToLittleEndian(height, bmp.data() + 22);
    // The template argument sets how many bytes are written: two for this field and the next, four
    // for those above.
    qToLittleEndian<quint16>(1, bmp.data() + 26);
    qToLittleEndian<quint16>(24, bmp.data() + 28);
    return bmp;
}

// A PDF of small pages, each holding the QR code of its text, or nothing for an empty text.
QByteArray pdfOfPages(const QStringList& pageTexts) {
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    QPdfWriter writer(&buffer);
    writer.setResolution(100);
    // At 100 dots per inch, 3.4 inches are 340 units. A code drawn from 20 to 320 keeps a white
    // border of 20 on each side.
    writer.setPageSize(QPageSize(QSizeF(3.4, 3.4), QPageSize::Inch));
    // Without margins the painter's origin is the corner of the page, which the coordinates below
    // count on.
    writer.setPageMargins(QMarginsF());
    QPainter painter(&writer);
    for (qsizetype i = 0; i < pageTexts.size(); ++i) {
        // The first page exists as soon as the painter starts, so a new one is asked for only from
        // the second text on. Otherwise the PDF would open with a blank page, and the page counts
        // in the tests would be one too low.
        if (i > 0)
            writer.newPage();
        if (!pageTexts[i].isEmpty())
            painter.drawImage(QRect(20, 20, 300, 300), qrImage(pageTexts[i]));
    }
    // Ending the painter finishes the PDF. The buffer must not be read before that, as the end of
    // the document would still be missing.
    painter.end();
    return buffer.data();
}

TEST(FindPacketsInImageTest, ReadsEveryImageFormat) {
    const QImage qr = qrImage(firstPacket);
    // The conversion gives the picture an alpha channel, without which the pixels set below could
    // not be transparent.
    QImage transparent = qr.convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < transparent.height(); ++y) {
        for (int x = 0; x < transparent.width(); ++x) {
            if (transparent.pixelColor(x, y) == Qt::white)
                transparent.setPixelColor(x, y, Qt::transparent);
        }
    }
    const struct {
        const char* name;
        QByteArray bytes;
    } cases[] = {
        {"png", encoded(qr, "png")},
        {"jpeg", encoded(qr, "jpeg")},
        {"bmp", encoded(qr, "bmp")},
        {"webp", encoded(qr, "webp")},
        {"tiff", encoded(qr, "tiff")},
        // Black modules on nothing: read as paper, not as a black square.
        {"png with a transparent background", encoded(transparent, "png")},
    };
    for (const auto& [name, bytes] : cases) {
        SCOPED_TRACE(name);
        // The format must be recognised from the first 16 bytes alone, without the rest of the
        // file.
        EXPECT_TRUE(isImageOrPdf(bytes.left(16)));
        // Declared outside the macro so that the texts can be checked after it. If the scan
        // throws, this stays empty, the comparison fails as well, and the loop goes on to the next
        // format.
        PacketsInImage found;
        EXPECT_NO_THROW(found = findPacketsInImage(bytes, buildTreeDecoder()));
        EXPECT_EQ(textsOf(found), QStringList{firstPacket});
    }
}

TEST(FindPacketsInImageTest, GivesEachDifferentPacketOnceAndPassesOverOtherCodes) {
    // The legacy form is the prefix followed by the JSON text in URL-safe base64. The case below
    // expects it to come back as the plain JSON text of the first packet.
    const QString legacy =
        QStringLiteral("QMv2:") +
        QString::fromLatin1(firstPacket.toUtf8().toBase64(QByteArray::Base64UrlEncoding));
    const QString address = QStringLiteral("https://example.org/wallet");
    const struct {
        const char* name;
        QStringList codes;
        QStringList packets;
    } cases[] = {
        {"two different packets", {firstPacket, secondPacket}, {firstPacket, secondPacket}},
        {"one packet twice", {firstPacket, firstPacket}, {firstPacket}},
        {"a packet and a web address", {address, secondPacket}, {secondPacket}},
        {"a web address alone", {address}, {}},
        {"a legacy packet string", {legacy}, {firstPacket}},
    };
    for (const auto& [name, codes, packets] : cases) {
        SCOPED_TRACE(name);
        QStringList found =
            textsOf(findPacketsInImage(encoded(qrCodesInARow(codes), "png"), buildTreeDecoder()));
        // Both sides are sorted, so this test does not depend on the order in which the codes of
        // one picture are found.
        found.sort();
        QStringList expected = packets;
        expected.sort();
        EXPECT_EQ(found, expected);
    }
}

// A scan or a photo of many sheets laid out together: one decoder alone reads only a few of
// their codes, and a seed whose code is missed would be lost without a word.
TEST(FindPacketsInImageTest, EveryPacketOfAPictureOfManySheetsComesBackAndIsCounted) {
    // Each count is tried in two layouts, a clean grid and a simulated photo. The texts are
    // compared sorted, as in the test above.
    for (const int count : {4, 9, 20}) {
        QStringList texts;
        for (const SeedPacket& packet : sheetPackets(count))
            texts.append(packetJsonText(packet));
        const struct {
            const char* name;
            QByteArray bytes;
        } cases[] = {{"scan", qrGridPng(texts)}, {"photo on a desk", photoOfManySheets(texts)}};
        for (const auto& [name, bytes] : cases) {
            SCOPED_TRACE(std::to_string(count) + " sheets, " + name);
            const PacketsInImage found = findPacketsInImage(bytes);
            QStringList foundTexts = textsOf(found);
            foundTexts.sort();
            QStringList expected = texts;
            expected.sort();
            EXPECT_EQ(foundTexts, expected);
            // The texts alone would not show a code that was counted twice; this does.
            EXPECT_EQ(found.codesRead, count);
        }
    }
}

// The summary's count of codes: every code read once, packets or not.
TEST(FindPacketsInImageTest, CountsEveryDifferentCodeReadPacketOrNot) {
    const QString address = QStringLiteral("https://example.org/wallet");
    const struct {
        const char* name;
        QStringList codes;
        int codesRead;
        int packets;
    } cases[] = {
        {"two packets and a web address", {firstPacket, address, secondPacket}, 3, 2},
        {"one code twice", {firstPacket, firstPacket}, 1, 1},
        {"a web address alone", {address}, 1, 0},
        {"no code", {}, 0, 0},
    };
    // The two counts differ as soon as a code holds no packet: two packets and an address give 3
    // codes read and 2 packets. A repeated code adds to neither, so the same packet twice gives 1
    // and 1.
    for (const auto& [name, codes, codesRead, packets] : cases) {
        SCOPED_TRACE(name);
        const PacketsInImage found = findPacketsInImage(qrPagePng(codes, 300));
        EXPECT_EQ(found.codesRead, codesRead);
        EXPECT_EQ(found.packets.size(), packets);
    }
}

// "BMW 320d" starts with the two letters of a BMP file, so those letters alone must not pass for
// an image. SVG and GIF are image formats too, but lie outside those accepted. The quick check and
// the full scan must agree on each input.
TEST(FindPacketsInImageTest, RefusesWhatIsNeitherAnImageNorAPdf) {
    const QByteArray svg = "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"10\" height=\"10\"/>";
    const QByteArray gif = "GIF89a\x01\x00\x01\x00\x00\x00\x00;";
    for (const QByteArray& bytes :
         {QByteArray(), QByteArray("BMW 320d"), firstPacket.toUtf8(), svg, gif}) {
        SCOPED_TRACE(bytes.toStdString());
        EXPECT_FALSE(isImageOrPdf(bytes));
        EXPECT_EQ(scanError(bytes), translate(QStringLiteral("scan_not_image")));
    }
}

TEST(FindPacketsInImageTest, ADamagedOrTruncatedFileIsAClearError) {
    const QByteArray png = encoded(qrImage(firstPacket), "png");
    QByteArray brokenPixels = png;
    // The offset passes over the four letters of the chunk type and the first four bytes of its
    // data. As many bytes go in as come out, so the chunk's length still fits and only its content
    // is wrong.
    brokenPixels.replace(png.indexOf("IDAT") + 8, 40, QByteArray(40, '\xff'));
    const QByteArray pdf = pdfOfPages({firstPacket});
    // Each case keeps the signature at the start of the file. The error must therefore say that
    // the image or the PDF is damaged, not that the file is no image.
    const struct {
        const char* name;
        QByteArray bytes;
        QString key;
    } cases[] = {
        {"PNG cut in half", png.left(png.size() / 2), QStringLiteral("scan_image_damaged")},
        {"PNG with damaged pixel data", brokenPixels, QStringLiteral("scan_image_damaged")},
        {"JPEG signature alone", QByteArray("\xff\xd8\xff\xe0\0\x10JFIF", 11),
         QStringLiteral("scan_image_damaged")},
        {"PDF header and garbage", QByteArray("%PDF-1.7\n") + QByteArray(500, 'x'),
         QStringLiteral("scan_pdf_damaged")},
        {"PDF cut to its first tenth", pdf.left(pdf.size() / 10),
         QStringLiteral("scan_pdf_damaged")},
    };
    for (const auto& [name, bytes, key] : cases) {
        SCOPED_TRACE(name);
        EXPECT_EQ(scanError(bytes), translate(key));
    }
}

// The header alone claims the size: were the pixels decoded, the error would be a damaged file.
TEST(FindPacketsInImageTest, RefusesAnImageOverFiftyMegapixelsBeforeDecodingIt) {
    // 8000 x 7000 is 56,000,000 pixels, which the message gives as 56 megapixels against the bound
    // of 50.
    const QString tooLarge = translate(QStringLiteral("scan_too_many_pixels"),
                                       {{QStringLiteral("pixels"), QStringLiteral("56")},
                                        {QStringLiteral("max"), QStringLiteral("50")}});
    EXPECT_EQ(scanError(pngWithoutPixels(8000, 7000)), tooLarge);
    EXPECT_EQ(scanError(bmpHeaderOnly(8000, 7000)), tooLarge);
    // Within the bound, the same files are read, and found damaged.
    const QString damaged = translate(QStringLiteral("scan_image_damaged"));
    // 1000 x 1000 is one megapixel, so the size check lets these through and the missing pixels
    // become the error.
    EXPECT_EQ(scanError(pngWithoutPixels(1000, 1000)), damaged);
    EXPECT_EQ(scanError(bmpHeaderOnly(1000, 1000)), damaged);
}

TEST(FindPacketsInImageTest, RefusesAFileOver64MiB) {
    const QString tooLarge = translate(QStringLiteral("scan_file_too_large"),
                                       {{QStringLiteral("max"), QStringLiteral("64")}});
    QByteArray bytes = encoded(qrImage(firstPacket), "png");
    const qsizetype bound = 64 * 1024 * 1024;
    // The zeros bring the file to 67,108,865 bytes, one over the bound. It still begins with a
    // readable PNG, so its size alone is the reason for the refusal.
    bytes.append(QByteArray(bound + 1 - bytes.size(), '\0'));
    EXPECT_EQ(scanError(bytes), tooLarge);

    QTemporaryDir folder;
    QFile file(folder.filePath(QStringLiteral("huge.png")));
    // Resizing makes a file of the same size without any image data written to it. The message
    // about the size, rather than about the format, shows that the size is checked first.
    ASSERT_TRUE(file.open(QIODevice::WriteOnly) && file.resize(bound + 1));
    file.close();
    EXPECT_EQ(scanError([&file] { return findPacketsInFile(file.fileName(), buildTreeDecoder()); }),
              tooLarge);
}

TEST(FindPacketsInFileTest, ReadsTheFileAndNamesOneThatCannotBeRead) {
    QTemporaryDir folder;
    QFile file(folder.filePath(QStringLiteral("sheet.webp")));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(encoded(qrImage(secondPacket), "webp"));
    // Closing writes out what QFile still buffers, so the scan below reads the whole picture.
    file.close();
    EXPECT_EQ(textsOf(findPacketsInFile(file.fileName(), buildTreeDecoder())),
              QStringList{secondPacket});

    const QString missing = folder.filePath(QStringLiteral("missing.png"));
    // Only the path is looked for, so the rest of the message may change without breaking the
    // test.
    EXPECT_TRUE(scanError([&missing] {
                    return findPacketsInFile(missing, buildTreeDecoder());
                }).contains(missing));
}

TEST(FindPacketsInPdfTest, ReadsTheFirstTwentyPagesAndSaysWhenTheRestWasLeft) {
    // packetPage counts from 1: pages(20, 20, text) puts the text at index 19 and leaves the 19
    // pages before it blank.
    const auto pages = [](int count, int packetPage, const QString& text) {
        QStringList texts(count, QString());
        texts[packetPage - 1] = text;
        return texts;
    };
    const struct {
        const char* name;
        QStringList pageTexts;
        QStringList packets;
    } found[] = {
        {"one page", {firstPacket}, {firstPacket}},
        {"page 20 of 20", pages(20, 20, firstPacket), {firstPacket}},
        {"page 1 of 21", pages(21, 1, firstPacket), {firstPacket}},
        {"a packet a page", {firstPacket, QString(), secondPacket}, {firstPacket, secondPacket}},
        {"one packet on two pages", {firstPacket, firstPacket}, {firstPacket}},
        {"no QR code", {QString(), QString()}, {}},
    };
    for (const auto& [name, pageTexts, packets] : found) {
        SCOPED_TRACE(name);
        // Nothing is sorted here: packets must come back in page order, and one that stands on two
        // pages comes back once, at its first place.
        EXPECT_EQ(textsOf(findPacketsInImage(pdfOfPages(pageTexts), buildTreeDecoder())), packets);
    }
    // The packet stands on the one page past the cap, so the first twenty give nothing. That is an
    // error, whereas a PDF of two blank pages just gives an empty result, and one of 21 pages with
    // a packet on the first gives that packet.
    EXPECT_EQ(scanError(pdfOfPages(pages(21, 21, firstPacket))),
              translate(QStringLiteral("scan_pdf_page_cap"),
                        {{QStringLiteral("pages"), QStringLiteral("21")},
                         {QStringLiteral("max"), QStringLiteral("20")}}));
}

} // namespace
