#include "tests/sheet_photos/hostile_files.h"

#include <QtEndian>

#include <zlib.h>

namespace {
QByteArray bigEndian16(int value) {
    QByteArray bytes(2, '\0');
    qToBigEndian(static_cast<quint16>(value), bytes.data());
    return bytes;
}

QByteArray jpegSegment(char marker, const QByteArray& body) {
    return QByteArray("\xff", 1) + marker + bigEndian16(static_cast<int>(body.size()) + 2) + body;
}

// A PDF of numbered objects (1 is the catalog), with its cross-reference table.
QByteArray pdfOf(const QList<QByteArray>& objects) {
    QByteArray pdf = "%PDF-1.4\n";
    QList<qsizetype> offsets;
    for (qsizetype index = 0; index < objects.size(); ++index) {
        offsets.append(pdf.size());
        pdf += QByteArray::number(index + 1) + " 0 obj\n" + objects[index] + "\nendobj\n";
    }
    const qsizetype table = pdf.size();
    pdf += "xref\n0 " + QByteArray::number(objects.size() + 1) + "\n0000000000 65535 f \n";
    for (const qsizetype offset : offsets)
        pdf += QByteArray::number(offset).rightJustified(10, '0') + " 00000 n \n";
    pdf += "trailer\n<</Size " + QByteArray::number(objects.size() + 1) +
           "/Root 1 0 R>>\nstartxref\n" + QByteArray::number(table) + "\n%%EOF\n";
    return pdf;
}

QByteArray stream(const QByteArray& dictionary, const QByteArray& data) {
    return "<<" + dictionary + "/Length " + QByteArray::number(data.size()) + ">>stream\n" + data +
           "\nendstream";
}

QByteArray reference(qsizetype object) {
    return QByteArray::number(object) + " 0 R";
}

// Catalog and page tree (objects 1 and 2) over pages that are the objects from 3 on.
QList<QByteArray> pageTree(int pages) {
    QByteArray kids;
    for (int page = 0; page < pages; ++page)
        kids += reference(3 + page) + ' ';
    return {"<</Type/Catalog/Pages 2 0 R>>",
            "<</Type/Pages/Count " + QByteArray::number(pages) + "/Kids[" + kids + "]>>"};
}

QByteArray page(const QByteArray& size, qsizetype contents, const QByteArray& resources) {
    return "<</Type/Page/Parent 2 0 R/MediaBox[0 0 " + size + "]/Contents " + reference(contents) +
           "/Resources<<" + resources + ">>>>";
}

// zlib data of `rows` x `rowBytes` zero bytes, made from one compressed block of rows repeated:
// a full flush leaves every block independent of the ones before.
QByteArray zerosCompressed(qint64 rows, qint64 rowBytes) {
    constexpr qint64 rowsABlock = 100;
    const QByteArray zeros(static_cast<qsizetype>(rowsABlock * rowBytes), '\0');
    z_stream deflater{};
    deflateInit2(&deflater, Z_BEST_COMPRESSION, Z_DEFLATED, -15, 9, Z_DEFAULT_STRATEGY);
    QByteArray block(static_cast<qsizetype>(deflateBound(&deflater, zeros.size())) + 64, '\0');
    deflater.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(zeros.constData()));
    deflater.avail_in = static_cast<uInt>(zeros.size());
    deflater.next_out = reinterpret_cast<Bytef*>(block.data());
    deflater.avail_out = static_cast<uInt>(block.size());
    deflate(&deflater, Z_FULL_FLUSH);
    block.resize(block.size() - deflater.avail_out);
    deflateEnd(&deflater);

    const uLong blockSum = adler32(1, reinterpret_cast<const Bytef*>(zeros.constData()),
                                   static_cast<uInt>(zeros.size()));
    uLong sum = 1;
    QByteArray data("\x78\xda", 2);
    for (qint64 done = 0; done < rows; done += rowsABlock) {
        data += block;
        sum = adler32_combine(sum, blockSum, static_cast<z_off_t>(zeros.size()));
    }
    data += QByteArray("\x03\x00", 2); // the last, empty block
    QByteArray checksum(4, '\0');
    qToBigEndian(static_cast<quint32>(sum), checksum.data());
    return data + checksum;
}
} // namespace

QByteArray jpegOfEmptyScans(int side, int scans) {
    const QByteArray frame = QByteArray("\x08", 1) + bigEndian16(side) + bigEndian16(side) +
                             QByteArray("\x01\x01\x11\x00", 4);
    const QByteArray quantisation = QByteArray(1, '\0') + QByteArray(64, '\x01');
    // One DC code of one bit, for the difference category 0.
    const QByteArray huffman =
        QByteArray(1, '\0') + QByteArray("\x01", 1) + QByteArray(15, '\0') + QByteArray(1, '\0');
    const QByteArray dcScan = jpegSegment('\xda', QByteArray("\x01\x01\x00\x00\x00\x00", 6));
    QByteArray jpeg("\xff\xd8", 2);
    jpeg += jpegSegment('\xdb', quantisation) + jpegSegment('\xc2', frame) +
            jpegSegment('\xc4', huffman);
    for (int scan = 0; scan < scans; ++scan)
        jpeg += dcScan;
    return jpeg + QByteArray("\xff\xd9", 2);
}

QByteArray pdfOfNestedForms(int depth, int fanOut) {
    QList<QByteArray> objects = pageTree(1);
    objects.append(page("612 792", 4, "/XObject<</F " + reference(5 + depth) + ">>"));
    objects.append(stream({}, "/F Do"));
    // Object 5 is the innermost form, a fill of the page; each one after draws the one before.
    objects.append(stream("/Type/XObject/Subtype/Form/BBox[0 0 612 792]", "0 0 612 792 re f"));
    QByteArray draws;
    for (int draw = 0; draw < fanOut; ++draw)
        draws += "/F Do ";
    for (int level = 1; level <= depth; ++level)
        objects.append(stream("/Type/XObject/Subtype/Form/BBox[0 0 612 792]/Resources<<"
                              "/XObject<</F " +
                                  reference(4 + level) + ">>>>",
                              draws));
    return pdfOf(objects);
}

QByteArray pdfOfStripedPages(int pages, int stripes) {
    QList<QByteArray> objects = pageTree(pages);
    const qsizetype contents = 3 + pages;
    for (int index = 0; index < pages; ++index)
        objects.append(page("14400 14400", contents, {}));
    QByteArray bands;
    for (int stripe = 0; stripe < stripes; ++stripe)
        bands += QByteArray::number(stripe % 2) + " g 0 " + QByteArray::number(stripe * 7) +
                 " 14400 14400 re f\n";
    objects.append(stream({}, bands));
    return pdfOf(objects);
}

QByteArray pdfOfOneImage(int side) {
    QList<QByteArray> objects = pageTree(1);
    objects.append(page("612 792", 4, "/XObject<</Im " + reference(5) + ">>"));
    objects.append(stream({}, "612 0 0 792 0 0 cm /Im Do"));
    const QByteArray sideText = QByteArray::number(side);
    objects.append(stream("/Type/XObject/Subtype/Image/Width " + sideText + "/Height " + sideText +
                              "/ColorSpace/DeviceGray/BitsPerComponent 8/Filter/FlateDecode",
                          zerosCompressed(side, side)));
    return pdfOf(objects);
}

QList<HostileFile> hostileFiles() {
    return {{QStringLiteral("progressive JPEG of 49 MP with 20 000 empty scans"),
             jpegOfEmptyScans(7000, 20'000)},
            {QStringLiteral("PDF of nested form XObjects, 10^7 fills"), pdfOfNestedForms(7, 10)},
            {QStringLiteral("PDF of 20 very large striped pages"), pdfOfStripedPages(20, 1500)},
            {QStringLiteral("PDF holding one 60 000 x 60 000 image"), pdfOfOneImage(60'000)}};
}
