#pragma once

#include <QDateTime>
#include <QString>

struct SeedPacket;

// "&", "<" and ">" as entities, in that order; quotes are left alone (escaped text only ever
// lands in element content).
QString escapeHtml(const QString& text);

// The self-contained printable sheet of one packet: the QR image comes in as the standard
// Base64 text of its PNG and is embedded as a data URI; nothing outside the file is referenced.
QString buildHtmlSheet(const SeedPacket& packet, const QString& qrPngBase64, const QString& version,
                       const QDateTime& now = QDateTime::currentDateTimeUtc());
