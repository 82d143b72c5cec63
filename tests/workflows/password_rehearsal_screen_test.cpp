/*
 * Drives the rehearsal screen through its real widgets, with a password typed and Return pressed,
 * and checks both what it shows and what it leaves in the stores. Each test opens a packet in the
 * harness, whose manual clock decides when a lock ends and whose in-memory secure store holds the
 * guard's entries. A try runs on a worker, so the helpers wait for the screen to stop being busy
 * before anything is checked. Failures, locks and store errors must leave no check recorded; only
 * a success writes the date.
 */
#include "workflows/ui/password_rehearsal_screen.h"

#include "browse/card_date.h"
#include "tests/workflows/screen_harness.h"
#include "ui/badge.h"
#include "ui/notice_box.h"
#include "ui/password_field.h"
#include "vault/packet_cipher.h"
#include "workflows/password_check_record.h"

#include <QAbstractButton>
#include <QDateTime>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextEdit>

#include <limits>

namespace {
const QString mnemonic = QStringLiteral("abandon ability able about above absent absorb abstract "
                                        "absurd abuse access accident");
const QString rightPassword = QStringLiteral("right password");
const QString wrongPassword = QStringLiteral("wrong password");

// Expected texts go through the same lookup as the screen's, so the tests pin the key and its
// values, not the wording.
QString translated(const char* key, const Placeholders& values = {}) {
    return translate(QString::fromLatin1(key), values);
}

class PasswordRehearsalScreenTest : public ::testing::Test {
protected:
    ScreenHarness app;
    // 1000 iterations keep each try short; the count travels in the packet, so opening it costs
    // the same.
    SeedPacket packet = encryptSeedNow(mnemonic, rightPassword, QStringLiteral("Cold wallet"),
                                       EncryptOptions{1000});
    // Not owned here: the window is its parent and the harness deletes it. Null until open() is
    // called.
    PasswordRehearsalScreen* screen = nullptr;

    void open(const SeedPacket& given) {
        screen = app.open<PasswordRehearsalScreen>(given);
        app.settle(); // the guard state has been read
    }
    PasswordField* password() {
        return app.find<PasswordField>(QStringLiteral("rehearsalPassword"));
    }
    // A hidden box counts as no error, whatever text it still holds.
    QString error() {
        auto* box = app.find<NoticeBox>(QStringLiteral("rehearsalError"));
        return box->isVisible() ? box->text() : QString();
    }
    void tryPassword(const QString& text) {
        password()->setText(text);
        QTest::keyClick(password()->lineEdit(), Qt::Key_Return);
        // The key press makes the screen busy before keyClick returns; otherwise this wait could
        // end before the try had begun.
        ASSERT_TRUE(app.waitFor([&] { return !screen->isBusy(); }));
    }
    // Every text the window holds in a field or a label.
    QStringList windowTexts() {
        // The search covers all descendants, hidden ones included, and QLineEdit::text() gives the
        // real text even when the field displays dots.
        QStringList texts;
        for (const auto* line : app.window.findChildren<QLineEdit*>())
            texts << line->text();
        for (const auto* edit : app.window.findChildren<QTextEdit*>())
            texts << edit->toPlainText();
        for (const auto* edit : app.window.findChildren<QPlainTextEdit*>())
            texts << edit->toPlainText();
        for (const auto* label : app.window.findChildren<QLabel*>())
            texts << label->text();
        return texts;
    }
};

TEST_F(PasswordRehearsalScreenTest, WrongPasswordsCostAttemptsAndTheFifthShowsTheLockedPanel) {
    open(packet);
    for (const int left : {4, 3, 2, 1}) {
        tryPassword(wrongPassword);
        EXPECT_EQ(screen->attemptsLeft(), left);
        EXPECT_EQ(error(),
                  translated("decrypt_err_wrong", {{QStringLiteral("n"), QString::number(left)}}));
    }
    tryPassword(wrongPassword);
    EXPECT_TRUE(screen->isLocked());
    EXPECT_TRUE(app.shows(QStringLiteral("lockedPanel")));
    EXPECT_FALSE(app.shows(QStringLiteral("rehearsalPassword")));
    EXPECT_FALSE(lastPasswordCheck(*app.prefs, packet.id).has_value());

    app.clock.advanceSeconds(28);
    app.settle();
    EXPECT_TRUE(app.shows(QStringLiteral("lockedPanel")));
    app.clock.advanceSeconds(4); // the lock ended at 30 s; the 2-second re-check notices it
    app.settle();
    EXPECT_TRUE(app.shows(QStringLiteral("rehearsalPassword")));
}

// The lock is asked again on the worker: a check started just as the lock begins still refuses
// the right password and clears nothing.
TEST_F(PasswordRehearsalScreenTest, ALockedPacketRefusesTheRightPasswordWithTheLockedPanel) {
    open(packet);
    // Written straight to the store after opening, so the screen still offers its password field
    // and only the check made during the try can find the lock. The value is the end of the lock
    // in milliseconds, 30 seconds ahead.
    app.secrets->entries.insert(QStringLiteral("bf_lock_until_") + packet.id,
                                QString::number(app.clock.nowMs() + 30000));
    tryPassword(rightPassword);
    EXPECT_FALSE(screen->hasPassed());
    EXPECT_TRUE(app.shows(QStringLiteral("lockedPanel")));
    EXPECT_TRUE(app.secrets->entries.contains(QStringLiteral("bf_lock_until_") + packet.id));
    EXPECT_FALSE(lastPasswordCheck(*app.prefs, packet.id).has_value());
}

TEST_F(PasswordRehearsalScreenTest, ASuccessRecordsTheDateAndLeavesNoMnemonicOnScreen) {
    open(packet);
    // A failure first, so that the success has a guard entry to clear.
    tryPassword(wrongPassword);
    app.clock.advanceSeconds(90);
    tryPassword(rightPassword);
    ASSERT_TRUE(screen->hasPassed());
    // The manual clock stands still during the try, so the recorded moment must match to the
    // millisecond; an empty optional would compare unequal.
    EXPECT_EQ(lastPasswordCheck(*app.prefs, packet.id), app.clock.nowMs());
    EXPECT_TRUE(app.secrets->entries.isEmpty()) << "the success clears the failure";

    const QString date = formatCardDate(
        QDateTime::fromMSecsSinceEpoch(app.clock.nowMs(), Qt::UTC).toString(Qt::ISODate));
    EXPECT_EQ(app.find<NoticeBox>(QStringLiteral("rehearsalPassed"))->text(),
              translated("rehearsal_ok", {{QStringLiteral("date"), date}}));
    EXPECT_FALSE(app.shows(QStringLiteral("rehearsalPassword")));
    // The field is hidden by now but can still be found by name, and it must have been emptied
    // too.
    EXPECT_TRUE(password()->text().isEmpty());
    for (const QString& text : windowTexts()) {
        EXPECT_FALSE(text.contains(QStringLiteral("abandon"))) << text.toStdString();
        EXPECT_FALSE(text.contains(rightPassword)) << text.toStdString();
    }

    app.click(QStringLiteral("rehearsalDone"));
    ASSERT_EQ(app.nav.closed.size(), 1);
    EXPECT_EQ(app.nav.closed[0], screen);
}

TEST_F(PasswordRehearsalScreenTest, AFailingGuardStoreShowsItsErrorAndRecordsNothing) {
    open(packet);
    // Set after opening, so the first guard read succeeds and the failure hits the try itself. The
    // password is right, which leaves the store as the only reason for not passing.
    app.secrets->failing = true;
    tryPassword(rightPassword);
    EXPECT_EQ(error(), translated("error") + QStringLiteral(" : The secure store is unavailable"));
    EXPECT_FALSE(screen->hasPassed());
    EXPECT_FALSE(lastPasswordCheck(*app.prefs, packet.id).has_value());
}

// A guard that cannot be read at opening is no seed with all its attempts: its error shows
// instead of the badge.
TEST_F(PasswordRehearsalScreenTest, AnUnreadableGuardAtOpeningShowsItsErrorInsteadOfTheBadge) {
    app.secrets->failing = true;
    open(packet);
    EXPECT_EQ(error(), translated("error") + QStringLiteral(" : The secure store is unavailable"));
    EXPECT_FALSE(app.find(QStringLiteral("rehearsalAttempts"))->isVisible());
    EXPECT_FALSE(screen->attemptsLeft().has_value());
}

// Linux lists one directory per thread of the process here, so the size of the list is the number
// of live threads.
QStringList threads() {
    return QDir(QStringLiteral("/proc/self/task")).entryList(QDir::Dirs | QDir::NoDotAndDotDot);
}

TEST_F(PasswordRehearsalScreenTest, LeavingTheScreenStopsTheDerivationWithoutCostingAnAttempt) {
    SeedPacket endless = packet;
    // Over two billion iterations cannot finish within the 30-second wait below, so a worker that
    // ends must have been stopped.
    endless.kdfIterations = std::numeric_limits<int>::max();
    open(endless);
    // Counted after opening and before the key press, so the rise seen below comes from the try.
    const qsizetype before = threads().size();
    password()->setText(wrongPassword);
    QTest::keyClick(password()->lineEdit(), Qt::Key_Return);
    ASSERT_TRUE(screen->isBusy());
    // Deleting only once the extra thread exists makes the test stop work already handed to a
    // worker.
    ASSERT_TRUE(app.waitFor([&] { return threads().size() > before; }));
    // The harness holds the screen in a QPointer, which turns null here, so its destructor does
    // not delete it twice.
    delete screen;
    EXPECT_TRUE(app.waitFor([&] { return threads().size() <= before; }));
    EXPECT_TRUE(app.secrets->entries.isEmpty());
}
} // namespace
