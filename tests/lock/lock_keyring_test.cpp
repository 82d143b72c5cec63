/*
 * Runs the PIN code against a keyring that becomes locked partway through. Each test stores or
 * types a PIN while the keyring is open, then holds a LockedKeyring to the end of its scope and
 * looks at what comes back: StoreError from PinStore, or a message on the screens. The fixture
 * registers its own store before the app starts, and that store's prompt callback answers false,
 * so an attempt to unlock fails without a user.
 */
#include "i18n/translate.h"
#include "lock/auto_lock.h"
#include "lock/pin_store.h"
#include "platform/linux/libsecret_secure_store.h"
#include "settings/preferences.h"
#include "tests/fakes/app_harness.h"
#include "tests/support/test_keyring.h"
#include "ui/pin_dots.h"
#include "ui/pin_message_area.h"

#include <QUuid>

#include <gtest/gtest.h>

#include <atomic>
#include <functional>

// The PIN store and the PIN screens on the real Secret Service of the test session
// (scripts/with_test_keyring.sh), with its default collection locked over D-Bus. A locked
// keyring hides the PIN record and the counters; that must never read as "no PIN".
namespace {

const QString rightPin = QStringLiteral("2468");

class LockKeyringTest : public ::testing::Test {
protected:
    AppHarness app;
    // Atomic because the screens check PINs on worker threads, where the callback may run.
    std::atomic<int> unlockAsked{0};
    // The user dismisses the keyring's prompt (no window is ever shown).
    std::shared_ptr<LibsecretSecureStore> keyring = std::make_shared<LibsecretSecureStore>(
        QStringLiteral("app.quillmark.lock-test.") + QUuid::createUuid().toString(),
        [this](SecretService*, GList*) {
            ++unlockAsked;
            return false;
        });

    void SetUp() override {
        services().add<SecureStore>(keyring);
        writePref(*app.prefs, prefs::appLocale, QStringLiteral("en"));
    }
    // Runs after the test body, when its LockedKeyring is already destroyed, so the removal does
    // not happen under it. The app quits first and no longer uses the store.
    void TearDown() override {
        app.quit();
        for (const QString& key : keyring->readAll().keys())
            keyring->remove(key);
    }

    QString lockedMessage() const {
        return translate(QStringLiteral("error")) + QStringLiteral(" : ") +
               translate(QStringLiteral("keyring_locked"));
    }
    PinMessageArea* message() { return app.find<PinMessageArea>(QStringLiteral("pinMessageArea")); }
};

TEST_F(LockKeyringTest, ThePinStoreRefusesEveryStepWhileTheKeyringIsLocked) {
    PinStore pins(*keyring, app.clock);
    pins.setPin(rightPin);
    const LockedKeyring locked;
    ASSERT_EQ(locked.error(), QString());
    // The right PIN has to throw just like the wrong one: with the record hidden, neither can be
    // judged.
    const std::function<void()> steps[] = {
        [&] { pins.hasPin(); },
        [&] { pins.verifyPin(QStringLiteral("9999")); },
        [&] { pins.verifyPin(rightPin); },
        [&] { pins.lockRemainingSeconds(); },
        [&] { pins.loadAttemptsLeft(); },
    };
    for (const auto& step : steps) {
        // Reset for each step, so the count below proves one prompt per step, neither skipped
        // after an earlier refusal nor repeated.
        unlockAsked = 0;
        EXPECT_THROW(step(), StoreError);
        EXPECT_EQ(unlockAsked, 1);
    }
}

TEST_F(LockKeyringTest, TheLockScreenStaysLockedAndSaysTheKeyringIsLocked) {
    writePref(*app.prefs, prefs::onboardingDone, true);
    writePref(*app.prefs, prefs::lockSetupDone, true);
    writePref(*app.prefs, prefs::autoLockEnabled, true);
    PinStore(*keyring, app.clock).setPin(rightPin);
    const LockedKeyring locked;
    ASSERT_EQ(locked.error(), QString());
    app.start();
    ASSERT_TRUE(app.waitFor([&] { return !message()->line().isEmpty(); }));
    EXPECT_EQ(message()->line(), lockedMessage());

    app.typePin(QStringLiteral("9999"));
    // An unlock ends the wait too, so it shows up in the check below and not as a timeout.
    ASSERT_TRUE(app.waitFor([&] {
        return app.find<PinDots>(QStringLiteral("pinDots"))->count() == 0 ||
               !lockedNotifier().value();
    }));
    EXPECT_TRUE(lockedNotifier().value());
    EXPECT_TRUE(app.shows(QStringLiteral("lockScreen")));
    EXPECT_EQ(message()->line(), lockedMessage());
}

TEST_F(LockKeyringTest, ThePinSetUpSaysTheKeyringIsLockedAndStaysOnTheConfirmation) {
    writePref(*app.prefs, prefs::onboardingDone, true);
    app.start();
    app.typePin(rightPin);
    // The keyring locks between the choice and the confirmation, so the failure belongs to the
    // second entry.
    const LockedKeyring locked;
    ASSERT_EQ(locked.error(), QString());
    app.typePin(rightPin);
    ASSERT_TRUE(app.waitFor([&] { return !message()->line().isEmpty(); }));
    EXPECT_EQ(message()->line(), lockedMessage());
    EXPECT_TRUE(app.shows(QStringLiteral("pinSetupScreen")));
    // With this flag unset, the next start asks for a PIN again.
    EXPECT_FALSE(readPref(*app.prefs, prefs::lockSetupDone));
}

} // namespace
