#pragma once

#include "browse/qr_png.h"

#include <QBuffer>
#include <QImage>
#include <QPainter>
#include <QStringList>

// The QR codes of the texts in a row on white paper, as a PNG file.
inline QByteArray photoOfCodes(const QStringList& texts) {
    QImage row(340 * static_cast<int>(texts.size()) + 40, 380, QImage::Format_RGB32);
    row.fill(Qt::white);
    QPainter painter(&row);
    for (qsizetype i = 0; i < texts.size(); ++i)
        painter.drawImage(QPoint(20 + 340 * static_cast<int>(i), 40),
                          QImage::fromData(renderQrPng(texts[i], 300), "png"));
    painter.end();
    QBuffer png;
    png.open(QIODevice::WriteOnly);
    row.save(&png, "png");
    return png.data();
}
