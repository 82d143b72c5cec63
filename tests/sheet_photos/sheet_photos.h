#pragma once

#include <QByteArray>
#include <QImage>
#include <QList>
#include <QString>
#include <QStringList>

// Photographs, scans and screenshots of a packet's backup sheets, made from the app's own PDF
// sheet and from its HTML sheet as Chromium prints it: the set that the scan tests and the
// decode benchmark share. Needs a QGuiApplication (fonts).

// A packet saved as the app saves it, and its sheets.
struct SheetPrints {
    QByteArray packetFile;       // the packet file's bytes, as the store wrote them
    QByteArray pdfSheet;         // the app's PDF sheet of that packet
    QByteArray printedHtmlSheet; // its HTML sheet printed to PDF by Chromium; empty without it
    QString chromiumMissing;     // why printedHtmlSheet is empty
};

// Saves a packet of a 24-word mnemonic, with accents in its label, into `folder` through the
// packet store, reads it back and makes its sheets there. Throws std::runtime_error when a
// step fails (Chromium that is installed but fails included).
SheetPrints makeSheetPrints(const QString& folder);

struct SheetPhoto {
    QString name;
    QByteArray bytes; // a PNG or JPEG file, or for the PDF cases the PDF itself
    QImage image;     // the picture the file holds; null for a PDF
};

// The PDF sheet file itself and its page rendered at 75 to 300 dpi, turned, on a desk, in
// perspective, out of focus, compressed, unevenly lit, with glare, cropped to the QR code, and
// as a 12-megapixel phone photo.
QList<SheetPhoto> pdfSheetPhotos(const QByteArray& pdfSheet);

// The printed HTML sheet itself, its page rendered, and photographed at an angle.
QList<SheetPhoto> printedHtmlSheetPhotos(const QByteArray& printedSheet);

// The QR codes of `texts` laid out in a grid (qrGridPng), photographed on a desk, turned by 3°,
// with sensor noise, as a JPEG file: a photo of many sheets at once.
QByteArray photoOfManySheets(const QStringList& texts);
