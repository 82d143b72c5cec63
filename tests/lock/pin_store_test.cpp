/*
 * Checks a PIN store that keeps a salted hash, failure counters and a lock-out deadline in a
 * secure store. The tests act through calls such as setPin and verifyPin, then read the same
 * in-memory store to see which keys were written or removed. Time comes from a clock moved by
 * hand, so lock-outs of minutes pass without waiting. Five wrong PINs in a row start a lock-out,
 * and several tests build their starting state on that number.
 */
#include "lock/pin_hash.h"
#include "lock/pin_store.h"
#include "settings/store_keys.h"
#include "tests/fakes/manual_clock.h"
#include "tests/fakes/memory_secure_store.h"
#include "tests/fakes/qstring_printer.h"

#include <gtest/gtest.h>

namespace {

const QString rightPin = QStringLiteral("4821");
const QString wrongPin = QStringLiteral("0000");

// The store and the clock are declared before pins, which is built from them and so is destroyed
// first.
class PinStoreTest : public ::testing::Test {
protected:
    MemorySecureStore secrets;
    ManualClock clock;
    PinStore pins{secrets, clock};

    bool has(const QString& key) { return secrets.read(key).has_value(); }
    // Five calls from a fresh count start a lock-out. Calls made during one are refused uncounted,
    // so the clock has to move on before more failures can be added.
    void failTimes(int count) {
        for (int i = 0; i < count; ++i)
            pins.verifyPin(wrongPin);
    }
};

TEST(PinHash, MatchesAnIndependentPbkdf2) {
    // Python: hashlib.pbkdf2_hmac('sha256', b'1234', bytes(range(16)), 100000)
    QByteArray salt;
    // Gives the 16 bytes 0 to 15, the same salt as in the Python line above.
    for (char byte = 0; byte < 16; ++byte)
        salt.append(byte);
    EXPECT_EQ(hashPin(QStringLiteral("1234"), salt).toHex(),
              "869e6c8350c5beb0acc399fbaac3b60d220433896b26a647734d0d8f1586e1fa");
}

TEST_F(PinStoreTest, SetPinStoresAFreshlySaltedRecordAndResetsTheCounters) {
    secrets.write(secure::appLockPinLegacy, QStringLiteral("1111"));
    // Leaves a deadline and a lock-out count behind, so that finding neither after setPin proves
    // they were removed.
    failTimes(5);
    pins.setPin(rightPin);
    const QString first = *secrets.read(secure::appLockPinHash);
    // The length fits Base64 text around a colon: 24 characters for the 16-byte salt, 1 for the
    // colon, 44 for the 32-byte hash.
    EXPECT_EQ(first.size(), 69);
    const auto record = decodePinHashRecord(first);
    ASSERT_TRUE(record);
    EXPECT_EQ(record->salt.size(), 16);
    EXPECT_EQ(record->hash, hashPin(rightPin, record->salt));
    for (const QLatin1String key : {secure::appLockPinLegacy, secure::pinFailedAttempts,
                                    secure::pinLockUntil, secure::pinLockoutCount})
        EXPECT_FALSE(has(key)) << key.data();

    pins.setPin(rightPin);
    EXPECT_NE(*secrets.read(secure::appLockPinHash), first);
    EXPECT_TRUE(pins.verifyPin(rightPin).success);
}

TEST_F(PinStoreTest, WrongPinsCountDownThenLockOutForLongerEachTime) {
    pins.setPin(rightPin);
    for (int left = 4; left >= 1; --left)
        EXPECT_EQ(pins.verifyPin(wrongPin), (PinCheckResult{0, left, false}));
    // The fifth failure locks for 30 seconds and also restarts the count, so five attempts are
    // left again.
    EXPECT_EQ(pins.verifyPin(wrongPin), (PinCheckResult{30, 0, false}));
    EXPECT_EQ(pins.loadAttemptsLeft(), 5);

    // The first lap waits out the 30 seconds from above. Waiting exactly the remaining time must
    // end a lock, or the next failures would be refused uncounted and the fifth could not start a
    // longer one. From 600 seconds on the length stays the same.
    for (const int seconds : {60, 120, 300, 600, 600}) {
        clock.advanceSeconds(pins.lockRemainingSeconds());
        failTimes(4);
        EXPECT_EQ(pins.verifyPin(wrongPin), (PinCheckResult{seconds, 0, false}));
    }
}

TEST_F(PinStoreTest, DuringALockOutEvenTheRightPinIsRefusedAndNothingIsCounted) {
    pins.setPin(rightPin);
    failTimes(5);
    clock.advance(10'500);
    // 30,000 ms less 10,500 leaves 19,500, which is rounded up to 20 seconds.
    EXPECT_EQ(pins.verifyPin(rightPin), (PinCheckResult{20, 0, false}));
    EXPECT_EQ(pins.verifyPin(wrongPin), (PinCheckResult{20, 0, false}));
    EXPECT_FALSE(has(secure::pinFailedAttempts));
    EXPECT_EQ(*secrets.read(secure::pinLockoutCount), QStringLiteral("1"));
}

TEST_F(PinStoreTest, TheRightPinClearsFailuresAndLockOutHistory) {
    pins.setPin(rightPin);
    failTimes(5);
    clock.advanceSeconds(30);
    failTimes(3);
    EXPECT_EQ(pins.verifyPin(rightPin), (PinCheckResult{0, 5, true}));
    for (const QLatin1String key :
         {secure::pinFailedAttempts, secure::pinLockUntil, secure::pinLockoutCount})
        EXPECT_FALSE(has(key)) << key.data();
    // With the history cleared the next lock is the first step again, 30 seconds and not 60.
    failTimes(5);
    EXPECT_EQ(pins.lockRemainingSeconds(), 30);
}

TEST_F(PinStoreTest, ALegacyClearPinIsConvertedOnFirstUse) {
    using Use = bool (*)(PinStore&);
    const Use uses[] = {[](PinStore& store) { return store.hasPin(); },
                        [](PinStore& store) { return store.verifyPin(rightPin).success; }};
    for (const Use use : uses) {
        // The previous use left a hashed record, which must go so that this one also starts from a
        // legacy PIN.
        pins.clearPinData();
        secrets.write(secure::appLockPinLegacy, rightPin);
        secrets.write(secure::pinFailedAttempts, QStringLiteral("2"));
        EXPECT_TRUE(use(pins));
        EXPECT_FALSE(has(secure::appLockPinLegacy));
        EXPECT_EQ(secrets.read(secure::appLockPinHash)->size(), 69);
        EXPECT_TRUE(pins.verifyPin(rightPin).success);
    }
}

TEST_F(PinStoreTest, HasPinOnlyForANonEmptyRecord) {
    EXPECT_FALSE(pins.hasPin());
    secrets.write(secure::appLockPinHash, QString());
    EXPECT_FALSE(pins.hasPin());
    EXPECT_FALSE(pins.verifyPin(rightPin).success);
    pins.setPin(rightPin);
    EXPECT_TRUE(pins.hasPin());
}

TEST_F(PinStoreTest, LockRemainingSecondsRoundsUpAndIgnoresThePast) {
    const struct {
        const char* stored;
        int expected;
    } cases[] = {{"+1200", 2}, {"+1000", 1}, {"+1", 1}, {"+0", 0}, {"-1", 0}, {"junk", 0}};
    for (const auto& c : cases) {
        QString stored = QString::fromLatin1(c.stored);
        // Signed entries are offsets in milliseconds from the clock's present: +1200 is 1.2
        // seconds ahead and rounds up to 2. The unsigned junk is stored as it stands.
        if (stored.startsWith(QLatin1Char('+')) || stored.startsWith(QLatin1Char('-')))
            stored = QString::number(clock.nowMs() + stored.toLongLong());
        secrets.write(secure::pinLockUntil, stored);
        EXPECT_EQ(pins.lockRemainingSeconds(), c.expected) << c.stored;
    }
    secrets.remove(secure::pinLockUntil);
    EXPECT_EQ(pins.lockRemainingSeconds(), 0);
}

TEST_F(PinStoreTest, UnreadableCountersCountAsZero) {
    pins.setPin(rightPin);
    secrets.write(secure::pinFailedAttempts, QStringLiteral("many"));
    secrets.write(secure::pinLockoutCount, QStringLiteral("x"));
    EXPECT_EQ(pins.loadAttemptsLeft(), 5);
    failTimes(4);
    EXPECT_EQ(pins.verifyPin(wrongPin).lockSeconds, 30);
}

TEST_F(PinStoreTest, ADamagedRecordIsAnErrorThatCostsNoAttempt) {
    for (const char* damaged : {"no-colon", "a:b:c", "!!!!:AAAA", ":AAAA"}) {
        secrets.write(secure::appLockPinHash, QString::fromLatin1(damaged));
        EXPECT_THROW(pins.verifyPin(rightPin), StoreError) << damaged;
        EXPECT_FALSE(has(secure::pinFailedAttempts)) << damaged;
    }
}

TEST_F(PinStoreTest, SecureStoreErrorsReachTheCaller) {
    pins.setPin(rightPin);
    secrets.failing = true;
    EXPECT_THROW(pins.verifyPin(rightPin), StoreError);
    // A store error must not come back as false, which would read as no PIN being set.
    EXPECT_THROW(pins.hasPin(), StoreError);
}

TEST_F(PinStoreTest, ClearPinDataRemovesEveryPinKeyAndNothingElse) {
    pins.setPin(rightPin);
    failTimes(5);
    secrets.write(secure::appLockPinLegacy, rightPin);
    secrets.write(secure::bfAttempts.forSeed(QStringLiteral("id")), QStringLiteral("3"));
    pins.clearPinData();
    EXPECT_EQ(secrets.readAll().keys(), QStringList{QStringLiteral("bf_attempts_id")});
}

} // namespace
