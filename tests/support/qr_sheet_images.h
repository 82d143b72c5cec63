#pragma once

#include "browse/qr_png.h"
#include "tests/support/sealed_sheet_packet.h"

#include <QBuffer>
#include <QImage>
#include <QList>
#include <QPainter>
#include <QStringList>

#include <algorithm>
#include <cmath>

// Pictures for the screens that read packets from photos, made with the app's own QR renderer.

// The QR codes of `texts` in rows of `columns` on a white page.
inline QImage qrGridImage(const QStringList& texts, int columns, int qrSide) {
    constexpr int margin = 40;
    const int count = static_cast<int>(texts.size());
    const int rows = std::max((count + columns - 1) / columns, 1);
    const int pitch = qrSide + margin;
    QImage page(margin + columns * pitch, margin + rows * pitch, QImage::Format_RGB32);
    page.fill(Qt::white);
    QPainter painter(&page);
    for (int i = 0; i < count; ++i)
        painter.drawImage(margin + i % columns * pitch, margin + i / columns * pitch,
                          QImage::fromData(renderQrPng(texts[i], qrSide)));
    return page;
}

inline QByteArray pngOf(const QImage& image) {
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return png;
}

// The QR codes of `texts` side by side on a white page, as PNG: a clean scan of sheets laid next
// to each other. No text: a blank page.
inline QByteArray qrPagePng(const QStringList& texts, int qrSide = 480) {
    return pngOf(qrGridImage(texts, std::max(static_cast<int>(texts.size()), 1), qrSide));
}

// The same in rows as near a square as they go (2 by 2, 3 by 3, 5 by 4), as PNG: a scan of
// many sheets laid out on a table, the picture that one decoder alone reads only a few codes
// of.
inline QByteArray qrGridPng(const QStringList& texts, int qrSide = 400) {
    const auto columns = static_cast<int>(std::ceil(std::sqrt(static_cast<double>(texts.size()))));
    return pngOf(qrGridImage(texts, std::max(columns, 1), qrSide));
}

// `count` packets of seeds of their own (an Id, a label and a date each), sealed as a real
// sheet's packet is, so that their QR codes are as large.
inline QList<SeedPacket> sheetPackets(int count) {
    QList<SeedPacket> packets;
    for (int i = 1; i <= count; ++i) {
        SeedPacket packet = sealedSheetPacket();
        packet.createdUtc =
            QStringLiteral("2025-03-14T09:26:53.%1Z").arg(i, 6, 10, QLatin1Char('0'));
        packet.label = QStringLiteral("Sheet %1").arg(i);
        packet.id = QStringLiteral("6f1c2d3e-4a5b-4c6d-8e7f-%1").arg(i, 12, 10, QLatin1Char('0'));
        packets.append(packet);
    }
    return packets;
}

// The first half of a PNG of one QR code: a file cut off in the middle of its image data.
inline QByteArray truncatedQrPng(const QString& text) {
    const QByteArray whole = qrPagePng({text});
    return whole.first(whole.size() / 2);
}
