#pragma once

#include <QDateTime>
#include <QString>

#include <stdexcept>

struct SeedPacket;

// A backup sheet that cannot be built (QR code too large, image not encodable or decodable,
// document not writable). The message is for developers; the screen shows its own text.
class SheetError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The packet's label, or the translated "no label" text when it is empty.
QString sheetLabel(const SeedPacket& packet);

// "yyyy-MM-dd HH:mm" of `now` in UTC.
QString issuedAt(const QDateTime& now = QDateTime::currentDateTimeUtc());

// The application version shown to users; read once, then kept for the run.
QString appVersion();

// The packet text cut into 64-character lines for copying by hand; no line break ever sits next
// to a space. Characters are counted as code points, so no line ends inside a surrogate pair.
QString wrapPacketText(const QString& text);

// "quillmark_<label>_<yyyyMMddTHHmmss>" + extension (".html" or ".pdf"), time in UTC.
QString sheetFileName(const SeedPacket& packet, const QString& extension,
                      const QDateTime& now = QDateTime::currentDateTimeUtc());
