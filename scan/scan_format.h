#pragma once

#include <QByteArray>

// The kinds of file a scan reads, told apart by their first bytes alone: Qt's image readers are
// never tried on anything else (an SVG, an XPM or a text file).
enum class ScanFormat { none, png, jpeg, bmp, webp, tiff, pdf };

ScanFormat scanFormatOf(const QByteArray& head);

// The name Qt's image readers know the format by ("png"); empty for none and pdf.
QByteArray qtImageFormat(ScanFormat format);
