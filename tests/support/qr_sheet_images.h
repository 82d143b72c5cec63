#pragma once

#include "browse/qr_png.h"

#include <QBuffer>
#include <QImage>
#include <QPainter>
#include <QStringList>

#include <algorithm>

// Pictures for the screens that read packets from photos, made with the app's own QR renderer.

// The QR codes of `texts` side by side on a white page, as PNG: a clean scan of sheets laid next
// to each other. No text: a blank page.
inline QByteArray qrPagePng(const QStringList& texts, int qrSide = 480) {
    constexpr int margin = 40;
    const int count = static_cast<int>(texts.size());
    const int slots = std::max(count, 1);
    QImage page(margin + slots * (qrSide + margin), qrSide + 2 * margin, QImage::Format_RGB32);
    page.fill(Qt::white);
    QPainter painter(&page);
    for (int i = 0; i < count; ++i)
        painter.drawImage(margin + i * (qrSide + margin), margin,
                          QImage::fromData(renderQrPng(texts[i], qrSide)));
    painter.end();
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    page.save(&buffer, "PNG");
    return png;
}

// The first half of a PNG of one QR code: a file cut off in the middle of its image data.
inline QByteArray truncatedQrPng(const QString& text) {
    const QByteArray whole = qrPagePng({text});
    return whole.first(whole.size() / 2);
}
