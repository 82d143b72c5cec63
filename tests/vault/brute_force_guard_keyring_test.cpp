#include "vault/brute_force_guard.h"

#include "i18n/translate.h"
#include "platform/linux/libsecret_secure_store.h"
#include "tests/fakes/memory_preference_store.h"
#include "tests/support/test_keyring.h"

#include <QUuid>

#include <functional>

#include <gtest/gtest.h>

// The guard over the real Secret Service of the private D-Bus session that the test run starts
// (scripts/with_test_keyring.sh), under a service name of its own.
namespace {
using namespace std::chrono;

TEST(BruteForceGuardKeyringTest, LockOutAndResetSurviveTheRealStore) {
    const QString service = QStringLiteral("app.quillmark.vault-test.") +
                            QUuid::createUuid().toString(QUuid::WithoutBraces);
    LibsecretSecureStore secure(service);
    MemoryPreferenceStore preferences;
    UtcMicros now{sys_days{2025y / March / 14}};
    const QString id = QUuid::createUuid().toString(QUuid::WithoutBraces);
    const GuardTarget target{id, QString(64, u'a')};
    secure.write(QStringLiteral("app_lock_pin_hash"), QStringLiteral("kept"));
    {
        BruteForceGuard guard(secure, preferences, [&now] { return now; });
        for (int left : {4, 3, 2, 1, 0})
            EXPECT_EQ(guard.recordFailure(target), left);
    }
    // A new guard on the same store, as after a restart.
    BruteForceGuard guard(secure, preferences, [&now] { return now; });
    EXPECT_TRUE(guard.isLocked(target));
    EXPECT_EQ(secure.read(QStringLiteral("bf_lock_count_sha256_") + *target.content),
              QStringLiteral("1"));
    guard.resetAllGuards();
    EXPECT_FALSE(guard.isLocked(target));
    EXPECT_EQ(secure.readAll().keys(), QStringList{QStringLiteral("app_lock_pin_hash")});
    secure.remove(QStringLiteral("app_lock_pin_hash"));
}

// Counters that cannot be read must not pass for a fresh record: every step of a guarded
// decryption fails with the keyring's message, and nothing is counted.
TEST(BruteForceGuardKeyringTest, ALockedKeyringRefusesEveryStep) {
    const QString service = QStringLiteral("app.quillmark.vault-test.") +
                            QUuid::createUuid().toString(QUuid::WithoutBraces);
    LibsecretSecureStore secure(service);
    MemoryPreferenceStore preferences;
    const UtcMicros now{sys_days{2025y / March / 14}};
    const QString id = QUuid::createUuid().toString(QUuid::WithoutBraces);
    const GuardTarget target{id, QString(64, u'a')};
    BruteForceGuard(secure, preferences, [now] { return now; }).recordFailure(target);
    {
        const LockedKeyring locked;
        ASSERT_EQ(locked.error(), QString());
        LibsecretSecureStore lockedView(service, [](SecretService*, GList*) { return false; });
        BruteForceGuard guard(lockedView, preferences, [now] { return now; });
        const std::function<void()> steps[] = {
            [&] { guard.isLocked(target); },
            [&] { guard.remainingAttempts(target); },
            [&] { guard.recordFailure(target); },
            [&] { guard.clearGuard(target); },
        };
        for (const auto& step : steps) {
            try {
                step();
                ADD_FAILURE() << "a guard step ran on a locked keyring";
            } catch (const StoreError& error) {
                EXPECT_EQ(QString::fromUtf8(error.what()),
                          translate(QStringLiteral("keyring_locked")));
            }
        }
    }
    EXPECT_EQ(secure.readAll(),
              (QMap<QString, QString>{
                  {QStringLiteral("bf_attempts_sha256_") + *target.content, QStringLiteral("1")}}));
    BruteForceGuard(secure, preferences, [now] { return now; }).clearGuard(target);
}
} // namespace
