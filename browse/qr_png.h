#pragma once

#include <QByteArray>
#include <QString>

// The UTF-8 bytes of `text` as a QR code (byte mode, error correction level L, smallest version)
// on a white square of side x side pixels with a quiet zone of at least four modules, as PNG.
// Throws SheetError when the text does not fit a QR code or the side is too small for it.
QByteArray renderQrPng(const QString& text, int side);
