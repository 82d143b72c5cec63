#pragma once

#include "scan/scan_format.h"

#include <QByteArray>
#include <QImage>

// The image in `bytes`, read by Qt's reader of `format` alone, and only when its header gives
// at most maxScanPixels: a small file that claims a huge image is refused before a pixel is
// allocated. Throws ImageScanError (a damaged or truncated image, too many pixels, a format
// whose Qt plugin is not installed).
QImage readBoundedImage(const QByteArray& bytes, ScanFormat format);
