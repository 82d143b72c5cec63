/*
 * Tests what happens when a user tries the password of a sealed packet without revealing the
 * phrase, and how the last successful check is remembered and worded. The fixture seals one packet
 * and sends each try through the brute-force guard, so the tests follow the attempts left, the
 * lock and its end on a manual clock. The remaining tests need no packet: one stores check moments
 * per id in a memory store, the other turns such a moment and a fixed "now" into a text and a
 * reminder flag.
 */
#include "workflows/password_rehearsal.h"

#include "i18n/translate.h"
#include "settings/preferences.h"
#include "tests/fakes/qstring_printer.h"
#include "tests/workflows/guarded_packet_test.h"
#include "vault/packet_cipher.h"
#include "workflows/decrypt_attempt.h"
#include "workflows/packet_guard.h"
#include "workflows/password_check_age.h"
#include "workflows/password_check_record.h"

#include <gtest/gtest.h>

namespace {

class PasswordRehearsalTest : public GuardedPacketTest {
protected:
    // GoogleTest builds a new fixture for each test, so a test may spend attempts on this packet
    // or damage it without touching the next one.
    SeedPacket packet = sealed(QStringLiteral("abandon ability able"));

    // Builds a new guard for each call, so the attempts counted by one rehearsal must outlive the
    // guard object to reach the next. The default stop token can never ask for a stop.
    GuardedTry rehearse(const QString& password, const std::stop_token& stop = {}) {
        BruteForceGuard guard = appGuard();
        return rehearsePassword(packet, password, guard, stop);
    }
};

TEST_F(PasswordRehearsalTest, EachWrongPasswordCostsAnAttemptAndTheFifthLocks) {
    // A fresh packet has five attempts: these four failures leave 4, 3, 2 and 1, and the one after
    // the loop leaves 0 and locks.
    for (const int left : {4, 3, 2, 1}) {
        const GuardedTry failed = rehearse(wrongPassword);
        EXPECT_EQ(failed.outcome, GuardedOutcome::WrongPassword);
        EXPECT_EQ(failed.attemptsLeft, left);
        EXPECT_EQ(readGuardState(packet).attemptsLeft, left);
    }
    EXPECT_EQ(rehearse(wrongPassword).attemptsLeft, 0);
    EXPECT_TRUE(readGuardState(packet).locked);
}

// Rehearsal and decryption spend the same attempts, and a locked packet refuses even the right
// password without clearing the lock: rehearsing is no way around the guard.
TEST_F(PasswordRehearsalTest, ShareTheGuardWithDecryptionAndALockRefusesTheRightPassword) {
    BruteForceGuard guard = appGuard();
    // Three failed decryptions take 5 attempts down to 2, so the rehearsal below leaves 1 and the
    // next decryption 0.
    for (int i = 0; i < 3; ++i)
        attemptDecrypt(packet, wrongPassword, guard, {});
    EXPECT_EQ(rehearse(wrongPassword).attemptsLeft, 1);
    EXPECT_EQ(attemptDecrypt(packet, wrongPassword, guard, {}).result.attemptsLeft, 0);

    EXPECT_EQ(rehearse(rightPassword).outcome, GuardedOutcome::Locked);
    EXPECT_TRUE(readGuardState(packet).locked);

    // The lock ends by time alone: after 30 seconds the password refused above opens the packet,
    // and that success leaves no guard entry in the secure store.
    clock.advanceSeconds(30);
    EXPECT_EQ(rehearse(rightPassword).outcome, GuardedOutcome::Opened);
    EXPECT_TRUE(secrets->entries.isEmpty());
}

TEST_F(PasswordRehearsalTest, ASuccessClearsTheRecordAndACancelCostsNothing) {
    rehearse(wrongPassword);
    std::stop_source stop;
    // Stopping before the call makes the cancel certain instead of a race with the derivation. The
    // count then stays at the 4 left by the first failure.
    stop.request_stop();
    EXPECT_THROW(rehearse(wrongPassword, stop.get_token()), DerivationCancelled);
    EXPECT_EQ(readGuardState(packet).attemptsLeft, 4);
    EXPECT_EQ(rehearse(rightPassword).outcome, GuardedOutcome::Opened);
    EXPECT_EQ(readGuardState(packet).attemptsLeft, 5);
}

TEST_F(PasswordRehearsalTest, ADamagedPacketIsAWrongPassword) {
    // With another tag even the right password fails to open the packet, and the outcome is the
    // same as for a wrong password.
    packet.tag = QStringLiteral("AAAAAAAAAAAAAAAAAAAAAA==");
    EXPECT_EQ(rehearse(rightPassword).outcome, GuardedOutcome::WrongPassword);
}

TEST(PasswordCheckRecordTest, KeepsTheMomentPerIdAndTellsTheNotifier) {
    MemoryPreferenceStore store;
    // The notifier outlives this test's store, so the test compares with the starting value rather
    // than with zero.
    const int before = passwordChecksNotifier().value();
    EXPECT_FALSE(lastPasswordCheck(store, QStringLiteral("a")).has_value());
    recordPasswordCheck(store, QStringLiteral("a"), 1'700'000'000'123);
    EXPECT_EQ(lastPasswordCheck(store, QStringLiteral("a")), 1'700'000'000'123);
    EXPECT_FALSE(lastPasswordCheck(store, QStringLiteral("b")).has_value());
    EXPECT_EQ(passwordChecksNotifier().value(), before + 1);
    // A stored text that is not a number must read as never checked, not as moment 0.
    store.setString(prefs::passwordCheckedAt.forSeed(QStringLiteral("b")), QStringLiteral("x"));
    EXPECT_FALSE(lastPasswordCheck(store, QStringLiteral("b")).has_value());
}

struct AgeCase {
    std::optional<qint64> daysAgo; // nothing: never checked
    const char* en;
    bool remind;
};

TEST(PasswordCheckAgeTest, SaysHowLongAgoInEveryLanguageAndRemindsAfterAYear) {
    // Milliseconds need 64 bits here: 800 days are 69,120,000,000 ms.
    constexpr qint64 day = 24LL * 60 * 60 * 1000;
    constexpr qint64 now = 1'800'000'000'000;
    // The rows sit at the edges: 29 and 30 days switch to months, 364 and 365 to years and to the
    // reminder. A plain division by 30 would call 364 days 12 months instead of 11. The row of -3
    // is a check dated after now, which counts as today.
    const AgeCase cases[] = {
        {std::nullopt, "Password never checked", true},
        {0, "Password checked today", false},
        {-3, "Password checked today", false},
        {1, "Password checked yesterday", false},
        {29, "Password checked 29 days ago", false},
        {30, "Password checked 1 month ago", false},
        {95, "Password checked 3 months ago", false},
        {364, "Password checked 11 months ago", false},
        {365, "Password checked 1 year ago", true},
        {800, "Password checked 2 years ago", true},
    };
    setLanguage(QStringLiteral("en"));
    for (const AgeCase& c : cases) {
        const std::optional<qint64> at =
            c.daysAgo ? std::optional<qint64>(now - *c.daysAgo * day) : std::nullopt;
        const PasswordCheckAge age = passwordCheckAge(at, now);
        EXPECT_EQ(age.text, QString::fromUtf8(c.en));
        EXPECT_EQ(age.remind, c.remind) << c.en;
    }
    setLanguage(QStringLiteral("fr"));
    EXPECT_EQ(passwordCheckAge(now - 95 * day, now).text,
              QStringLiteral("Mot de passe vérifié il y a 3 mois"));
    setLanguage(QStringLiteral("es"));
    EXPECT_EQ(passwordCheckAge(now - 800 * day, now).text,
              QStringLiteral("Contraseña comprobada hace 2 años"));
    // The language outlasts the test, so the one set last is what later tests in the same process
    // start with.
    setLanguage(QStringLiteral("fr"));
}
} // namespace
