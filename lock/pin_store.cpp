/*
 * Checks PINs against a stored hash record and slows down guessing with a failure count and timed
 * lock-outs. The object keeps no state of its own: everything is read from and written to the
 * secure store at each call. A check looks for a running lock-out first, then compares hashes, and
 * then either clears the counters or adds a failure. A PIN still held under the legacy key becomes
 * a hash record before hasPin answers or a hash is compared.
 */
#include "lock/pin_store.h"

#include "lock/clock.h"
#include "lock/pin_hash.h"
#include "lock/wipe.h"
#include "platform/secure_store.h"
#include "settings/store_keys.h"

#include <algorithm>
#include <cmath>

void PinStore::setPin(const QString& pin) {
    writeHashRecord(pin);
    // A legacy PIN left here would be migrated at the next check and overwrite the record just
    // written.
    store_.remove(secure::appLockPinLegacy);
    store_.remove(secure::pinFailedAttempts);
    store_.remove(secure::pinLockUntil);
    store_.remove(secure::pinLockoutCount);
}

bool PinStore::hasPin() {
    migrateLegacyPin();
    return !store_.read(secure::appLockPinHash).value_or(QString()).isEmpty();
}

PinCheckResult PinStore::verifyPin(const QString& pin) {
    // During a lock-out the PIN is not hashed at all and the failure count stays as it is, so even
    // the right PIN is turned down.
    if (const int remaining = lockRemainingSeconds(); remaining >= 1)
        return {remaining, 0, false};
    if (checkPinHash(pin)) {
        store_.remove(secure::pinFailedAttempts);
        store_.remove(secure::pinLockUntil);
        store_.remove(secure::pinLockoutCount);
        return {0, maxAttempts, true};
    }
    const int failed = failedPinAttempts() + 1;
    store_.write(secure::pinFailedAttempts, QString::number(failed));
    // The third wrong PIN in a row gives failed = 3 and 2 attempts left.
    PinCheckResult result{0, std::clamp(maxAttempts - failed, 0, maxAttempts), false};
    if (failed >= maxAttempts)
        startLockout(result);
    return result;
}

int PinStore::lockRemainingSeconds() {
    const auto until = store_.read(secure::pinLockUntil);
    if (!until)
        return 0;
    const qint64 untilMs = until->toLongLong(); // unreadable: 0, long past
    // Rounds up, so the last part of a second still counts as locked: 1500 ms left gives 2, 1 ms
    // gives 1. The cap of 1e9 below keeps the cast within the range of int.
    const double seconds = std::ceil(static_cast<double>(untilMs - clock_.nowMs()) / 1000.0);
    return seconds > 0 ? static_cast<int>(std::min(seconds, 1e9)) : 0;
}

int PinStore::loadAttemptsLeft() {
    return std::clamp(maxAttempts - failedPinAttempts(), 0, maxAttempts);
}

void PinStore::clearPinData() {
    store_.remove(secure::appLockPinHash);
    store_.remove(secure::appLockPinLegacy);
    store_.remove(secure::pinFailedAttempts);
    store_.remove(secure::pinLockUntil);
    store_.remove(secure::pinLockoutCount);
}

bool PinStore::checkPinHash(const QString& pin) {
    migrateLegacyPin();
    const QString text = store_.read(secure::appLockPinHash).value_or(QString());
    if (text.isEmpty())
        return false;
    const auto record = decodePinHashRecord(text);
    // A damaged record is not the user's fault: it must not cost attempts or start lock-outs.
    if (!record)
        throw StoreError("The stored PIN record is damaged.");
    // The salt must be the one in the record, or the same PIN would give another hash.
    QByteArray entered = hashPin(pin, record->salt);
    WipeOnExit wipeEntered(entered);
    return sameHash(entered, record->hash);
}

void PinStore::migrateLegacyPin() {
    auto legacy = store_.read(secure::appLockPinLegacy);
    if (!legacy || legacy->isEmpty())
        return;
    WipeOnExit wipeLegacy(*legacy);
    // The record is written before the legacy PIN goes, so an error thrown by the write leaves the
    // old entry for the next call to migrate.
    writeHashRecord(*legacy);
    store_.remove(secure::appLockPinLegacy);
}

int PinStore::failedPinAttempts() {
    return readInt(secure::pinFailedAttempts);
}

int PinStore::readInt(const QString& key) {
    return store_.read(key).value_or(QString()).toInt(); // missing or unreadable: 0
}

void PinStore::writeHashRecord(const QString& pin) {
    const QByteArray salt = newPinSalt();
    store_.write(secure::appLockPinHash, encodePinHashRecord({salt, hashPin(pin, salt)}));
}

void PinStore::startLockout(PinCheckResult& result) {
    const int count = readInt(secure::pinLockoutCount);
    const auto last = static_cast<int>(pinLockDurations.size()) - 1;
    // With no earlier lock-out the count is 0 and gives 30 s, 1 gives 60 s, and 4 or more gives
    // 600 s.
    const int seconds = pinLockDurations[static_cast<size_t>(std::clamp(count, 0, last))];
    store_.write(secure::pinLockUntil,
                 QString::number(clock_.nowMs() + static_cast<qint64>(seconds) * 1000));
    store_.write(secure::pinLockoutCount, QString::number(count + 1));
    // The next round starts with all five attempts again, while the lock-out count stays until a
    // right PIN, a new PIN or clearPinData resets it.
    store_.remove(secure::pinFailedAttempts);
    result = {seconds, 0, false};
}
