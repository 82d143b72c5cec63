#pragma once

#include <QByteArray>
#include <QString>

#include <optional>

inline constexpr int pinSaltBytes = 16;
inline constexpr int pinHashBytes = 32;
inline constexpr int pinHashIterations = 100000;

// PBKDF2-HMAC-SHA256 of the PIN's UTF-8 bytes over `salt`, 100 000 iterations, 32 bytes.
QByteArray hashPin(const QString& pin, const QByteArray& salt);

// 16 bytes from the operating system's secure random generator.
QByteArray newPinSalt();

struct PinHashRecord {
    QByteArray salt;
    QByteArray hash;
};

// "base64(salt):base64(hash)", standard alphabet with padding.
QString encodePinHashRecord(const PinHashRecord& record);
// Nothing when the text is not two base64 parts joined by one ":".
std::optional<PinHashRecord> decodePinHashRecord(const QString& text);

// Compares every byte whatever the first difference, so the time taken tells nothing.
bool sameHash(const QByteArray& a, const QByteArray& b);
