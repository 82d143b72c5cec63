#pragma once

#include "vault/guard_target.h"
#include "vault/utc_time.h"

#include <QString>

class PreferenceStore;
class SecureStore;

// Limits password guesses per sealed content: 5 attempts, then lock-outs of 30 s, 60 s, 2 min,
// 5 min and 10 min from then on. The state lives in the secure store so that it survives
// restarts.
//
// A record is kept under the content's digest, whatever Id the packet carries. Earlier versions
// kept it under the Id, which cannot tell which content it was counting: while a content has no
// record of its own, the one under its Id applies to it, and the content's first failure starts
// its own record from there. A success clears only the record of the content that opened; the
// one under the Id stays for every other content under that Id, so opening one's own packet
// under someone else's Id never ends their lock-out. A packet whose Base64 does not decode has no
// digest and keeps being guarded under its Id.
//
// Every call blocks on the stores (run it on a worker from a screen); store failures propagate
// as StoreError.
class BruteForceGuard {
public:
    static constexpr int maxAttempts = 5;

    BruteForceGuard(SecureStore& secure, PreferenceStore& preferences,
                    UtcClock clock = systemUtcNow);

    bool isLocked(const GuardTarget& target);
    // 0..5; 0 while locked.
    int remainingAttempts(const GuardTarget& target);
    // Attempts left after this failure; 0 means the packet is now locked.
    int recordFailure(const GuardTarget& target);
    // After a success: the escalation starts again from the first lock-out length.
    void clearGuard(const GuardTarget& target);
    // Ends every record, running lock-outs included, and the legacy preference values.
    void resetAllGuards();
    // Moves the legacy preference values of one packet Id into the secure store.
    void migrateLegacyGuard(const QString& id);

private:
    struct Record {
        QString attempts;
        QString lockUntil;
        QString lockCount;
        bool operator==(const Record&) const = default;
    };
    static Record recordOfId(const QString& id);
    // Where a failure of the target is written: its content's record, or its Id's without one.
    static Record ownRecord(const GuardTarget& target);
    // The record that counts for the target now: its own once it exists, else its Id's.
    Record recordInForce(const GuardTarget& target);
    bool exists(const Record& record);
    bool lockRunning(const Record& record);
    qint64 readCount(const QString& key);
    qint64 nowMillis() const;

    SecureStore& secure_;
    PreferenceStore& preferences_;
    UtcClock clock_;
};
