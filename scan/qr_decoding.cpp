#include "scan/qr_decoding.h"

#include "scan/image_preparation.h"
#include "scan/qr_decoders.h"

#include <algorithm>

namespace {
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

// ZXing-cpp on contrast-stretched, sharpened and binarised copies at each working size, then
// ZBar on the binarised ones: the first that reads a code ends the search.
QList<QByteArray> preparedCopiesPayloads(const QImage& grey) {
    const QImage stretched = stretchedContrast(grey);
    const int side = std::max(grey.width(), grey.height());
    QList<QImage> binarisedCopies;
    for (const int workingSide : workingSides(grey)) {
        const QImage scaled =
            workingSide == side ? stretched : scaledToSide(stretched, workingSide);
        const QImage binary = binarised(scaled);
        for (const QImage& copy : {scaled, sharpened(scaled), binary}) {
            QList<QByteArray> found = zxingPayloads(copy);
            if (!found.isEmpty())
                return found;
        }
        binarisedCopies.append(binary);
    }
    for (const QImage& copy : binarisedCopies) {
        QList<QByteArray> found = zbarPayloads(copy);
        if (!found.isEmpty())
            return found;
    }
    return {};
}
} // namespace

QList<QByteArray> qrPayloadsInImage(const QImage& image) {
    const QImage grey = image.isNull() ? QImage() : greyImage(image);
    if (grey.isNull()) // nothing to read, or no memory left for the grey copy
        return {};
    QList<QByteArray> found = zxingPayloads(grey);
    if (found.isEmpty())
        found = zbarPayloads(grey);
    if (found.isEmpty() && hasContrast(grey))
        found = preparedCopiesPayloads(grey);
    QList<QByteArray> payloads;
    for (const QByteArray& payload : found) {
        if (!payloads.contains(payload))
            payloads.append(payload);
    }
    return payloads;
}
