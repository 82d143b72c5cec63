#pragma once

#include <QByteArray>
#include <QString>

#include <optional>

// Standard alphabet, "=" padded.
QString encodeBase64(const QByteArray& bytes);

// Accepts the standard alphabet and the URL-safe "-" and "_" (even mixed), and requires the
// canonical form: a length that is a multiple of four, "=" padding only at the end, and zero
// bits in the unused part of the last character, so that every change of a character changes
// the bytes. Whitespace is not skipped. Nothing when the text is not such Base64.
std::optional<QByteArray> decodeBase64(QStringView text);
