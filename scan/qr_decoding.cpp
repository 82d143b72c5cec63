#include "scan/qr_decoding.h"

#include "scan/image_preparation.h"
#include "scan/qr_decoders.h"

#include <algorithm>

namespace {
void appendNew(QList<QByteArray>& payloads, const QList<QByteArray>& found) {
    for (const QByteArray& payload : found) {
        if (!payloads.contains(payload))
            payloads.append(payload);
    }
}

QList<QByteArray> eitherDecoder(const QImage& grey) {
    QList<QByteArray> found = zxingPayloads(grey);
    return found.isEmpty() ? zbarPayloads(grey) : found;
}

// The longer sides the prepared copies are tried at: a large photo shrunk (blur and noise
// average out, ZBar finds the finder patterns), a small one enlarged (modules of one or two
// pixels become readable).
QList<int> workingSides(const QImage& grey) {
    const int side = std::max(grey.width(), grey.height());
    QList<int> sides;
    if (side <= 2400)
        sides.append(side);
    for (const int smaller : {1600, 800}) {
        if (side > smaller * 5 / 4)
            sides.append(smaller);
    }
    if (side < 1000)
        sides.append(side * 2);
    return sides;
}

QList<QByteArray> preparedCopiesPayloads(const QImage& grey) {
    QList<QByteArray> found = zbarPayloads(grey);
    if (!found.isEmpty())
        return found;
    const QImage stretched = stretchedContrast(grey);
    const int side = std::max(grey.width(), grey.height());
    for (const int workingSide : workingSides(grey)) {
        const QImage scaled =
            workingSide == side ? stretched : scaledToSide(stretched, workingSide);
        for (const QImage& copy : {scaled, binarised(scaled)}) {
            found = eitherDecoder(copy);
            if (!found.isEmpty())
                return found;
        }
    }
    return found;
}
} // namespace

QList<QByteArray> qrPayloadsInImage(const QImage& image) {
    if (image.isNull())
        return {};
    const QImage grey = greyImage(image);
    QList<QByteArray> found = zxingPayloads(grey);
    if (found.isEmpty())
        found = preparedCopiesPayloads(grey);
    QList<QByteArray> payloads;
    appendNew(payloads, found);
    return payloads;
}
