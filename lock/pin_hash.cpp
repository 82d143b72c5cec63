#include "lock/pin_hash.h"

#include "lock/wipe.h"

#include <QStringList>

#include <openssl/crypto.h>
#include <openssl/evp.h>
#include <openssl/rand.h>

#include <stdexcept>

namespace {
// The one place the key derivation is called.
QByteArray pbkdf2Sha256(const QByteArray& password, const QByteArray& salt, int iterations,
                        int length) {
    QByteArray out(length, '\0');
    const int ok = PKCS5_PBKDF2_HMAC(password.constData(), static_cast<int>(password.size()),
                                     reinterpret_cast<const unsigned char*>(salt.constData()),
                                     static_cast<int>(salt.size()), iterations, EVP_sha256(),
                                     length, reinterpret_cast<unsigned char*>(out.data()));
    if (ok != 1)
        throw std::runtime_error("The PIN could not be hashed.");
    return out;
}

std::optional<QByteArray> strictBase64(const QString& text) {
    auto decoded =
        QByteArray::fromBase64Encoding(text.toLatin1(), QByteArray::AbortOnBase64DecodingErrors);
    if (!decoded || text.isEmpty())
        return std::nullopt;
    return *decoded;
}
} // namespace

QByteArray hashPin(const QString& pin, const QByteArray& salt) {
    QByteArray password = pin.toUtf8();
    WipeOnExit wipePassword(password);
    return pbkdf2Sha256(password, salt, pinHashIterations, pinHashBytes);
}

QByteArray newPinSalt() {
    QByteArray salt(pinSaltBytes, '\0');
    if (RAND_bytes(reinterpret_cast<unsigned char*>(salt.data()), pinSaltBytes) != 1)
        throw std::runtime_error("The system's random generator failed.");
    return salt;
}

QString encodePinHashRecord(const PinHashRecord& record) {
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
    return a.size() == b.size() && CRYPTO_memcmp(a.constData(), b.constData(), a.size()) == 0;
}
