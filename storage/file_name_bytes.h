#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

// A Linux file name is bytes in no particular encoding. Qt's QFile::decodeName turns every byte
// that is not part of valid UTF-8 into U+FFFD, so a name typed or listed that way never reaches
// its file again. These two keep every name: valid UTF-8 decodes as usual, and each other byte
// 0x80 to 0xFF becomes the lone surrogate U+DC80 to U+DCFF, which no valid UTF-8 decodes to, and
// encodes back to itself.
QString fileNameFromBytes(QByteArrayView bytes);
QByteArray fileNameBytes(const QString& name);
