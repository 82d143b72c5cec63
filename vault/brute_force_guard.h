#pragma once

#include "vault/utc_time.h"

#include <QString>

class PreferenceStore;
class SecureStore;

// Limits password guesses per packet Id: 5 attempts, then lock-outs of 30 s, 60 s, 2 min, 5 min
// and 10 min from then on. The state lives in the secure store so that it survives restarts.
// Every call blocks on the stores (run it on a worker from a screen); store failures propagate
// as StoreError.
class BruteForceGuard {
public:
    static constexpr int maxAttempts = 5;

    BruteForceGuard(SecureStore& secure, PreferenceStore& preferences,
                    UtcClock clock = systemUtcNow);

    bool isLocked(const QString& id);
    // 0..5; 0 while locked.
    int remainingAttempts(const QString& id);
    // Attempts left after this failure; 0 means the packet is now locked.
    int recordFailure(const QString& id);
    // After a success: the escalation starts again from the first lock-out length.
    void clearGuard(const QString& id);
    // Ends every record, running lock-outs included, and the legacy preference values.
    void resetAllGuards();
    // Moves the legacy preference values of one packet into the secure store.
    void migrateLegacyGuard(const QString& id);

private:
    qint64 readCount(const QString& key);
    qint64 nowMillis() const;

    SecureStore& secure_;
    PreferenceStore& preferences_;
    UtcClock clock_;
};
