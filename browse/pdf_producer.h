#pragma once

#include <QByteArray>
#include <QString>

// The same PDF document with `producer` as the Producer of its document information and of its
// XMP metadata. Throws SheetError when the bytes are not a readable PDF.
QByteArray withPdfProducer(const QByteArray& pdf, const QString& producer);
