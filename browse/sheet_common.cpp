#include "browse/sheet_common.h"

#include "i18n/translate.h"
#include "platform/platform_info.h"
#include "platform/service_registry.h"
#include "storage/temporary_files.h"
#include "vault/seed_packet.h"

namespace {

constexpr qsizetype packetLineLength = 64;

bool isFileNameSafe(char32_t c) {
    return (c >= U'a' && c <= U'z') || (c >= U'A' && c <= U'Z') || (c >= U'0' && c <= U'9') ||
           c == U'_' || c == U'-';
}

// Room left for the label within the 255 bytes of a file name, after "quillmark_", "_", the
// timestamp, ".html" and what the name of the temporary file adds.
constexpr qsizetype maxFileLabelLength = 255 - 31 - maxTemporaryNameGrowth;

// One "_" per character outside [A-Za-z0-9_-], then lower case, cut to fit. Only ASCII is
// left, so the cut falls between UTF-8 characters.
QString fileLabel(const SeedPacket& packet) {
    QString label;
    for (char32_t c : sheetLabel(packet).toUcs4())
        label += isFileNameSafe(c) ? QChar(static_cast<char16_t>(c)) : QLatin1Char('_');
    return label.toLower().left(maxFileLabelLength);
}

} // namespace

QString sheetLabel(const SeedPacket& packet) {
    return packet.label.isEmpty() ? translate(QStringLiteral("export_no_label")) : packet.label;
}

QString issuedAt(const QDateTime& now) {
    return now.toUTC().toString(QStringLiteral("yyyy-MM-dd HH:mm"));
}

QString appVersion() {
    static const QString version = [] {
        if (const auto* info = services().find<PackageInfo>())
            return info->version();
        return QStringLiteral(QUILLMARK_VERSION);
    }();
    return version;
}

QString wrapPacketText(const QString& text) {
    const std::u32string chars = text.toStdU32String();
    const auto isSpace = [&chars](std::size_t i) { return chars[i] == U' '; };
    const std::size_t end = chars.size();
    std::u32string wrapped;
    std::size_t start = 0;
    while (start < end) {
        std::size_t cut = start + packetLineLength;
        if (cut >= end) {
            wrapped.append(chars, start);
            break;
        }
        while (cut < end && (isSpace(cut) || isSpace(cut - 1)))
            ++cut;
        wrapped.append(chars, start, cut - start);
        wrapped += U'\n';
        start = cut;
    }
    return QString::fromStdU32String(wrapped);
}

QString sheetFileName(const SeedPacket& packet, const QString& extension, const QDateTime& now) {
    const QString timestamp = now.toUTC().toString(QStringLiteral("yyyyMMdd'T'HHmmss"));
    return QStringLiteral("quillmark_") + fileLabel(packet) + QLatin1Char('_') + timestamp +
           extension;
}
