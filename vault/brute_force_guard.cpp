/*
 * Keeps three values per id in the secure store: the failed attempts, the end of the lock and the
 * number of locks so far. recordFailure counts up and turns the fifth failure into a timed lock;
 * no timer ends it, isLocked clears it when next asked after the end. The lock count outlives an
 * expired lock, which makes the next one longer, until clearGuard or resetAllGuards removes it.
 */
#include "vault/brute_force_guard.h"

#include "platform/preference_store.h"
#include "platform/secure_store.h"
#include "settings/store_keys.h"

#include <algorithm>
#include <array>

namespace {
constexpr std::array<qint64, 5> lockSeconds = {30, 60, 120, 300, 600};
constexpr qint64 legacyLockMillis = 30000;

// A damaged value counts as 0 (an expired lock).
qint64 millisOrZero(const QString& text) {
    bool ok = false;
    const qint64 value = text.toLongLong(&ok);
    return ok ? value : 0;
}
} // namespace

BruteForceGuard::BruteForceGuard(SecureStore& secure, PreferenceStore& preferences, UtcClock clock)
    : secure_(secure)
    , preferences_(preferences)
    , clock_(std::move(clock)) {}

bool BruteForceGuard::isLocked(const QString& id) {
    migrateLegacyGuard(id);
    const QString lockKey = secure::bfLockUntil.forSeed(id);
    const auto lockUntil = secure_.read(lockKey);
    if (!lockUntil)
        return false;
    if (nowMillis() < millisOrZero(*lockUntil))
        return true;
    secure_.remove(lockKey);
    secure_.remove(secure::bfAttempts.forSeed(id));
    return false;
}

int BruteForceGuard::remainingAttempts(const QString& id) {
    // Must come before the count is read: it moves legacy values over and drops the attempts left
    // by an expired lock.
    if (isLocked(id))
        return 0;
    const qint64 attempts = readCount(secure::bfAttempts.forSeed(id));
    // The clamp covers stored counts outside the normal range: 7 gives 0 and -1 gives 5.
    return static_cast<int>(std::clamp<qint64>(maxAttempts - attempts, 0, maxAttempts));
}

int BruteForceGuard::recordFailure(const QString& id) {
    migrateLegacyGuard(id);
    const QString attemptsKey = secure::bfAttempts.forSeed(id);
    const qint64 attempts = readCount(attemptsKey) + 1;
    secure_.write(attemptsKey, QString::number(attempts));
    if (attempts < maxAttempts)
        return static_cast<int>(maxAttempts - attempts);
    const QString countKey = secure::bfLockCount.forSeed(id);
    const qint64 lockCount = readCount(countKey);
    // The count before this lock picks its length: 0 gives 30 s, 2 gives 120 s, and 4 or more
    // stays at 600 s.
    const qint64 seconds = lockSeconds[std::clamp<qint64>(lockCount, 0, lockSeconds.size() - 1)];
    // The attempts are removed last, so a store failure on the way leaves the count at the limit
    // and not a fresh set of attempts.
    secure_.write(secure::bfLockUntil.forSeed(id), QString::number(nowMillis() + seconds * 1000));
    secure_.write(countKey, QString::number(lockCount + 1));
    secure_.remove(attemptsKey);
    return 0;
}

void BruteForceGuard::clearGuard(const QString& id) {
    secure_.remove(secure::bfAttempts.forSeed(id));
    secure_.remove(secure::bfLockUntil.forSeed(id));
    secure_.remove(secure::bfLockCount.forSeed(id));
}

void BruteForceGuard::resetAllGuards() {
    const auto entries = secure_.readAll();
    // Finds records by key prefix, since no list of ids is at hand, and walks a copy so that
    // removals do not disturb the loop.
    for (auto it = entries.cbegin(); it != entries.cend(); ++it) {
        const QString& key = it.key();
        if (key.startsWith(secure::bfAttempts.prefix) ||
            key.startsWith(secure::bfLockUntil.prefix) ||
            key.startsWith(secure::bfLockCount.prefix))
            secure_.remove(key);
    }
    for (const QString& key : preferences_.keys()) {
        if (key.startsWith(prefs::legacyBfAttempts.prefix) ||
            key.startsWith(prefs::legacyBfLocked.prefix))
            preferences_.remove(key);
    }
}

void BruteForceGuard::migrateLegacyGuard(const QString& id) {
    const QString attemptsKey = prefs::legacyBfAttempts.forSeed(id);
    const QString lockedKey = prefs::legacyBfLocked.forSeed(id);
    const QStringList keys = preferences_.keys();
    if (!keys.contains(attemptsKey) && !keys.contains(lockedKey))
        return;
    const int attempts = preferences_.getInt(attemptsKey).value_or(0);
    if (attempts > 0)
        secure_.write(secure::bfAttempts.forSeed(id), QString::number(attempts));
    // The legacy lock is a flag without an end time, so it becomes a 30 s lock from now. The lock
    // count is untouched, so this lock does not lengthen the next one.
    if (preferences_.getBool(lockedKey).value_or(false))
        secure_.write(secure::bfLockUntil.forSeed(id),
                      QString::number(nowMillis() + legacyLockMillis));
    // Removed only after the writes, so a failed write leaves them for the next call. If they
    // stayed after success, each call would start the lock anew.
    preferences_.remove(attemptsKey);
    preferences_.remove(lockedKey);
}

// A missing or unparsable count reads as 0. Counts are read in the int range so that adding
// one can never overflow.
qint64 BruteForceGuard::readCount(const QString& key) {
    const auto text = secure_.read(key);
    bool ok = false;
    const int value = text ? text->toInt(&ok) : 0;
    return ok ? value : 0;
}

qint64 BruteForceGuard::nowMillis() const {
    return toEpochMillis(clock_());
}
