/*
 * Turns a PIN into a salted hash and packs salt and hash into one text and back. For a new PIN the
 * salt is made first and goes into both the hash and the record; a check decodes the record and
 * hashes the entered PIN with its salt.
 */
#include "lock/pin_hash.h"

#include "vault/pbkdf2.h"
#include "vault/secret_bytes.h"

#include <QStringList>

#include <openssl/crypto.h>
#include <openssl/rand.h>

#include <stdexcept>

namespace {
std::optional<QByteArray> strictBase64(const QString& text) {
    auto decoded =
        QByteArray::fromBase64Encoding(text.toLatin1(), QByteArray::AbortOnBase64DecodingErrors);
    // Empty text would decode without an error to zero bytes, so it is refused separately.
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
    QByteArray salt(pinSaltBytes, '\0');
    // A failure throws, so no caller gets a salt that was not filled.
    if (RAND_bytes(reinterpret_cast<unsigned char*>(salt.data()), pinSaltBytes) != 1)
        throw std::runtime_error("The system's random generator failed.");
    return salt;
}

QString encodePinHashRecord(const PinHashRecord& record) {
    return QString::fromLatin1(record.salt.toBase64() + ':' + record.hash.toBase64());
}

std::optional<PinHashRecord> decodePinHashRecord(const QString& text) {
    const QStringList parts = text.split(QLatin1Char(':'));
    // The base64 alphabet has no colon, so a well-formed record splits into exactly two parts.
    if (parts.size() != 2)
        return std::nullopt;
    auto salt = strictBase64(parts[0]);
    auto hash = strictBase64(parts[1]);
    if (!salt || !hash)
        return std::nullopt;
    return PinHashRecord{*salt, *hash};
}

bool sameHash(const QByteArray& a, const QByteArray& b) {
    // The sizes go first because CRYPTO_memcmp reads the same number of bytes from both.
    return a.size() == b.size() && CRYPTO_memcmp(a.constData(), b.constData(), a.size()) == 0;
}
