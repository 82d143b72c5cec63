#pragma once

#include <QString>

#include <array>

class Clock;
class SecureStore;

// The answer to one PIN entry.
struct PinCheckResult {
    int lockSeconds = 0;  // seconds of lock-out now in force; 0 when none
    int attemptsLeft = 0; // wrong PINs still allowed before a lock-out
    bool success = false;
    bool operator==(const PinCheckResult&) const = default;
};

// The application PIN as a salted slow hash in the secure store, with the count of wrong entries
// and lock-outs that grow longer each time. Every call blocks on the secure store (and the hash),
// so screens run it off the user-interface thread; secure-store errors (StoreError) reach the
// caller unchanged.
class PinStore {
public:
    static constexpr int maxAttempts = 5;
    // Taken by the number of earlier lock-outs; the last one repeats.
    static constexpr std::array<int, 5> pinLockDurations{30, 60, 120, 300, 600};

    PinStore(SecureStore& store, const Clock& clock)
        : store_(store)
        , clock_(clock) {}

    void setPin(const QString& pin);
    bool hasPin();
    PinCheckResult verifyPin(const QString& pin);
    int lockRemainingSeconds();
    int loadAttemptsLeft();
    void clearPinData();

private:
    bool checkPinHash(const QString& pin);
    void migrateLegacyPin();
    int failedPinAttempts();
    int readInt(const QString& key);
    void writeHashRecord(const QString& pin);
    void startLockout(PinCheckResult& result);

    SecureStore& store_;
    const Clock& clock_;
};
