#include "scan/qr_decoding.h"

#include "scan/image_preparation.h"
#include "scan/qr_decoders.h"

#include <QLineF>
#include <QSet>

#include <algorithm>
#include <limits>

namespace {
// The payloads, each once, in the order first read.
class Payloads {
public:
    void add(const QList<QByteArray>& found) {
        for (const QByteArray& payload : found) {
            if (!payloads_.contains(payload))
                payloads_.append(payload);
        }
    }

    bool isEmpty() const { return payloads_.isEmpty(); }
    QList<QByteArray> list() const { return payloads_; }

private:
    QList<QByteArray> payloads_;
};

// How many times smaller a copy of the picture ZBar may read first: the codes ZXing-cpp read
// stay 250 pixels wide (over three a module of a packet's code), and a code a fifth smaller, of a
// sheet photographed with them a little farther away, stays readable.
qreal reductionFor(const QList<ZxingCode>& codes) {
    constexpr qreal leastSide = 250;
    constexpr qreal mostReduction = 4;
    qreal side = std::numeric_limits<qreal>::max();
    for (const ZxingCode& code : codes)
        side = std::min(side, QLineF(code.corners.value(0), code.corners.value(1)).length());
    return std::clamp(side / leastSide, 1.0, mostReduction);
}

QSet<QByteArray> setOf(const QList<QByteArray>& payloads) {
    return {payloads.begin(), payloads.end()};
}

// Whether the picture may hold codes beyond those ZXing-cpp read. It reads a lone code
// reliably, but on a picture of several it pairs up the finder patterns of neighbouring codes
// and reads only a few of them, often one, whatever their size. ZBar, which reads them all,
// takes several times as long; on a smaller copy it takes a fraction of that, and when it reads
// there exactly the codes ZXing-cpp read, no other code of their size is in the picture.
bool mayHoldMoreCodes(const QImage& grey, const QList<ZxingCode>& codes, Payloads& payloads) {
    constexpr qreal leastWorthwhile = 1.25; // a copy barely smaller saves too little
    const qreal reduction = codes.isEmpty() ? 1 : reductionFor(codes);
    if (reduction < leastWorthwhile)
        return true;
    const QList<QByteArray> reduced = zbarPayloads(subsampled(grey, reduction));
    payloads.add(reduced);
    return setOf(reduced) != setOf(payloadsOf(codes));
}

// The longer sides the prepared copies are made at. A large photo is shrunk (blur and noise
// average out, and the decoders' search is tuned for a code of a few hundred pixels); the
// first pass already saw it at full size. A small one is also enlarged, so that modules of one
// or two pixels become readable.
QList<int> workingSides(const QImage& grey) {
    const int side = std::max(grey.width(), grey.height());
    const int first = std::min(side, 1600);
    QList<int> sides{first, first * 3 / 4, first / 2};
    if (side < 800)
        sides.append(side * 2);
    return sides;
}

// At each working size in turn, ZXing-cpp on contrast-stretched, sharpened and binarised
// copies and ZBar on the binarised one, every code of every copy kept; the first size that
// reads a code ends the search (a smaller one only has less detail).
void addPreparedCopies(const QImage& grey, Payloads& payloads) {
    const QImage stretched = stretchedContrast(grey);
    const int side = std::max(grey.width(), grey.height());
    for (const int workingSide : workingSides(grey)) {
        const QImage scaled =
            workingSide == side ? stretched : scaledToSide(stretched, workingSide);
        const QImage binary = binarised(scaled);
        for (const QImage& copy : {scaled, sharpened(scaled), binary})
            payloads.add(zxingPayloads(copy));
        payloads.add(zbarPayloads(binary));
        if (!payloads.isEmpty())
            return;
    }
}
} // namespace

QList<QByteArray> qrPayloadsInImage(const QImage& image) {
    const QImage grey = image.isNull() ? QImage() : greyImage(image);
    if (grey.isNull()) // nothing to read, or no memory left for the grey copy
        return {};
    Payloads payloads;
    const QList<ZxingCode> codes = zxingCodes(grey);
    payloads.add(payloadsOf(codes));
    if (mayHoldMoreCodes(grey, codes, payloads))
        payloads.add(zbarPayloads(grey));
    if (payloads.isEmpty() && hasContrast(grey))
        addPreparedCopies(grey, payloads);
    return payloads.list();
}
