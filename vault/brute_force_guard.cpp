/*
 * Counts failed password guesses and turns the fifth into a timed lock-out, keeping the attempts,
 * the end of the lock and the number of locks as decimal text in the secure store. Queries and
 * failures first move legacy preference values over, then read the record in force, while failures
 * are written to the target's own record. Nothing is cached between calls. recordFailure does not
 * check for a running lock, so callers ask isLocked before they try a password.
 */
#include "vault/brute_force_guard.h"

#include "platform/preference_store.h"
#include "platform/secure_store.h"
#include "settings/store_keys.h"

#include <algorithm>
#include <array>

namespace {
// Indexed by the number of earlier lock-outs; the fifth and every later one last 600 seconds.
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

// Not a pure query: it may move legacy values and remove an expired lock from the store.
bool BruteForceGuard::isLocked(const GuardTarget& target) {
    migrateLegacyGuard(target.id);
    return lockRunning(recordInForce(target));
}

int BruteForceGuard::remainingAttempts(const GuardTarget& target) {
    // This call has to come first: it brings in legacy attempts and drops those of an expired
    // lock, so the count read below is current.
    if (isLocked(target))
        return 0;
    const qint64 attempts = readCount(recordInForce(target).attempts);
    // The clamp keeps a stored count outside the range from leaking out: 9 gives 0 instead of -4.
    return static_cast<int>(std::clamp<qint64>(maxAttempts - attempts, 0, maxAttempts));
}

int BruteForceGuard::recordFailure(const GuardTarget& target) {
    migrateLegacyGuard(target.id);
    // Counts are read from the record in force but written to the target's own, which is how a
    // content takes over the count kept under its Id: 2 attempts there become 3 under the digest.
    const Record from = recordInForce(target);
    const Record own = ownRecord(target);
    const qint64 attempts = readCount(from.attempts) + 1;
    const qint64 lockCount = readCount(from.lockCount);
    secure_.write(own.attempts, QString::number(attempts));
    if (attempts < maxAttempts) {
        // A content's first failure carries over the lock-outs counted under its Id.
        if (own != from && lockCount > 0)
            secure_.write(own.lockCount, QString::number(lockCount));
        return static_cast<int>(maxAttempts - attempts);
    }
    // A lock count of 0 gives 30 s, 2 gives 120 s, and 7 is clamped to the last entry, 600 s.
    const qint64 seconds = lockSeconds[std::clamp<qint64>(lockCount, 0, lockSeconds.size() - 1)];
    secure_.write(own.lockUntil, QString::number(nowMillis() + seconds * 1000));
    secure_.write(own.lockCount, QString::number(lockCount + 1));
    // Removed last, so that a store failure before this point leaves the full count in place. The
    // lock count stays and sets the length of the next lock.
    secure_.remove(own.attempts);
    return 0;
}

// A lock count of "0" is enough for exists() to find the record, so recordInForce stops falling
// back to the Id, while every count still reads as 0.
void BruteForceGuard::clearGuard(const GuardTarget& target) {
    const Record own = ownRecord(target);
    const Record ofId = recordOfId(target.id);
    secure_.remove(own.attempts);
    secure_.remove(own.lockUntil);
    // The record under the Id may be counting another content: it stays, and this content keeps
    // an empty record of its own, so that the one under the Id no longer applies to it.
    if (own != ofId && exists(ofId))
        secure_.write(own.lockCount, QStringLiteral("0"));
    else
        secure_.remove(own.lockCount);
}

void BruteForceGuard::resetAllGuards() {
    // A copy of the entries, so removing keys from the store does not disturb the iteration.
    const auto entries = secure_.readAll();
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

// The legacy values are removed only after the secure writes, so a write that throws leaves them
// for the next call. Once they are gone, further calls return early.
void BruteForceGuard::migrateLegacyGuard(const QString& id) {
    const QString attemptsKey = prefs::legacyBfAttempts.forSeed(id);
    const QString lockedKey = prefs::legacyBfLocked.forSeed(id);
    const QStringList keys = preferences_.keys();
    if (!keys.contains(attemptsKey) && !keys.contains(lockedKey))
        return;
    const int attempts = preferences_.getInt(attemptsKey).value_or(0);
    if (attempts > 0)
        secure_.write(secure::bfAttempts.forSeed(id), QString::number(attempts));
    // The legacy flag carries no end time, so its lock runs for 30 seconds from the migration.
    if (preferences_.getBool(lockedKey).value_or(false))
        secure_.write(secure::bfLockUntil.forSeed(id),
                      QString::number(nowMillis() + legacyLockMillis));
    preferences_.remove(attemptsKey);
    preferences_.remove(lockedKey);
}

BruteForceGuard::Record BruteForceGuard::recordOfId(const QString& id) {
    return {secure::bfAttempts.forSeed(id), secure::bfLockUntil.forSeed(id),
            secure::bfLockCount.forSeed(id)};
}

BruteForceGuard::Record BruteForceGuard::ownRecord(const GuardTarget& target) {
    if (!target.content)
        return recordOfId(target.id);
    const QString& digest = *target.content;
    return {secure::bfAttempts.forContent(digest), secure::bfLockUntil.forContent(digest),
            secure::bfLockCount.forContent(digest)};
}

BruteForceGuard::Record BruteForceGuard::recordInForce(const GuardTarget& target) {
    const Record own = ownRecord(target);
    if (!target.content || exists(own))
        return own;
    return recordOfId(target.id);
}

// Any one of the three values makes a record exist: after a lock has expired, only the lock count
// is left.
bool BruteForceGuard::exists(const Record& record) {
    return secure_.read(record.attempts).has_value() ||
           secure_.read(record.lockUntil).has_value() || secure_.read(record.lockCount).has_value();
}

// An expired lock is removed with the attempts that led to it; the lock count stays.
bool BruteForceGuard::lockRunning(const Record& record) {
    const auto lockUntil = secure_.read(record.lockUntil);
    if (!lockUntil)
        return false;
    // The lock ends at the stored millisecond itself; a damaged value reads as 0 and so has
    // expired.
    if (nowMillis() < millisOrZero(*lockUntil))
        return true;
    secure_.remove(record.lockUntil);
    secure_.remove(record.attempts);
    return false;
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
