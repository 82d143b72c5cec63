/*
 * Derives the PIN hash and converts salt and hash to and from one line of text. To check an entry,
 * a caller decodes the record, hashes the entered PIN with the decoded salt and compares through
 * sameHash().
 */
#include "lock/pin_hash.h"

#include "vault/constant_time.h"
#include "vault/pbkdf2.h"
#include "vault/secret_bytes.h"
#include "vault/secure_random.h"

#include <QStringList>

namespace {
std::optional<QByteArray> strictBase64(const QString& text) {
    auto decoded =
        QByteArray::fromBase64Encoding(text.toLatin1(), QByteArray::AbortOnBase64DecodingErrors);
    // Empty text decodes without error to no bytes, so it is refused separately.
    if (!decoded || text.isEmpty())
        return std::nullopt;
    return *decoded;
}
} // namespace

QByteArray hashPin(const QString& pin, const QByteArray& salt) {
    const SecretBytes password = SecretBytes::utf8(pin);
    return pbkdf2HmacSha256(password.view(), salt, pinHashIterations, pinHashBytes)
        .view()
        .toByteArray();
}

QByteArray newPinSalt() {
    return secureRandomBytes(pinSaltBytes);
}

QString encodePinHashRecord(const PinHashRecord& record) {
    // The colon is outside the base64 alphabet, so the split is unambiguous; 16 and 32 bytes give
    // 24 + 1 + 44 = 69 characters.
    return QString::fromLatin1(record.salt.toBase64() + ':' + record.hash.toBase64());
}

std::optional<PinHashRecord> decodePinHashRecord(const QString& text) {
    const QStringList parts = text.split(QLatin1Char(':'));
    if (parts.size() != 2)
        return std::nullopt;
    auto salt = strictBase64(parts[0]);
    auto hash = strictBase64(parts[1]);
    if (!salt || !hash)
        return std::nullopt;
    return PinHashRecord{*salt, *hash};
}

bool sameHash(const QByteArray& a, const QByteArray& b) {
    return sameBytesInConstantTime(a, b);
}
