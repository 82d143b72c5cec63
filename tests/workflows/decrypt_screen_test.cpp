#include "workflows/ui/decrypt_screen.h"

#include "lock/auto_lock.h"
#include "tests/workflows/screen_harness.h"
#include "ui/badge.h"
#include "ui/notice_box.h"
#include "ui/password_field.h"
#include "ui/screen_task.h"
#include "ui/secret_text_view.h"
#include "vault/packet_cipher.h"
#include "workflows/secret_clipboard.h"
#include "workflows/ui/reveal_panel.h"

#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QScopeGuard>
#include <QToolButton>

#include <limits>

namespace {
// The capital letter and the double space are deliberate: the reveal and the copy are compared
// with this exact text, so any normalising on the way through encryption would fail the tests.
const QString mnemonic = QStringLiteral("Abandon  ability able about above absent absorb abstract "
                                        "absurd abuse access accident");
const QString rightPassword = QStringLiteral("right password");
const QString wrongPassword = QStringLiteral("wrong password");

// The packet carries its own iteration count, so 1000 keeps the decryptions as short as the
// encryption here.
SeedPacket quickPacket(const QString& label = QStringLiteral("Cold wallet")) {
    EncryptOptions quick;
    quick.iterations = 1000;
    return encryptSeedNow(mnemonic, rightPassword, label, quick);
}

QString translated(const char* key, const Placeholders& values = {}) {
    return translate(QString::fromLatin1(key), values);
}

// The total is fixed at 5, so attemptsText(4) is the badge after one failure.
QString attemptsText(int left) {
    return translated("decrypt_attempts", {{QStringLiteral("n"), QString::number(left)},
                                           {QStringLiteral("max"), QStringLiteral("5")}});
}

class DecryptScreenTest : public ::testing::Test {
protected:
    ScreenHarness app;
    SeedPacket packet = quickPacket();
    // Not owned here. It dangles once a test deletes the screen or the back button closes it, so
    // use it again only after another open().
    DecryptScreen* screen = nullptr;

    // A packet goes straight to its summary and password form; nullopt starts at the paste
    // section. The badge and the lock panel can be checked only after the settle.
    void open(const std::optional<SeedPacket>& given) {
        screen = app.open<DecryptScreen>(given);
        app.settle(); // the guard state has been read
    }
    PasswordField* password() { return app.find<PasswordField>(QStringLiteral("decryptPassword")); }
    Badge* badge() { return app.find<Badge>(QStringLiteral("attemptsBadge")); }
    // Gives an empty string while the box is hidden, so a text left over in a hidden box does not
    // pass for a shown error.
    QString error() {
        auto* box = app.find<NoticeBox>(QStringLiteral("decryptError"));
        return box->isVisible() ? box->text() : QString();
    }
    SecretTextView* phrase() {
        return app.find<SecretTextView>(QStringLiteral("revealedMnemonic"));
    }
    QString revealed() { return phrase()->secret(); }
    // Submits with Return in the field rather than through the button. If the wait times out,
    // ASSERT_TRUE fails the test but leaves only this helper, and the caller carries on with its
    // next line.
    void tryPassword(const QString& text) {
        password()->setText(text);
        QTest::keyClick(password()->lineEdit(), Qt::Key_Return);
        ASSERT_TRUE(app.waitFor([&] { return !screen->isBusy(); }));
    }
    // Moves the clock on and lets the guard re-check it started come back.
    void advanceSeconds(int seconds) {
        app.clock.advanceSeconds(seconds);
        app.settle();
    }
};

TEST_F(DecryptScreenTest, AGivenPacketShowsItsSummaryWithoutInputOrCloseButton) {
    SeedPacket untitled = packet;
    untitled.label.clear();
    // Changed for the display alone: 100000 must read "100k iter". The key was derived with 1000
    // iterations, so this copy is not one to decrypt in the test.
    untitled.kdfIterations = 100000;
    open(untitled);
    EXPECT_FALSE(app.shows(QStringLiteral("pasteSection")));
    EXPECT_TRUE(app.shows(QStringLiteral("packetSummaryCard")));
    EXPECT_FALSE(app.shows(QStringLiteral("closePastedPacket")));
    EXPECT_EQ(app.find<QLabel>(QStringLiteral("packetLabel"))->text(),
              QStringLiteral("Untitled seed"));
    EXPECT_EQ(app.find<QLabel>(QStringLiteral("packetDetails"))->text(),
              QStringLiteral("AES-256-GCM • 100k iter"));
    EXPECT_TRUE(app.shows(QStringLiteral("passwordForm")));
    EXPECT_EQ(badge()->text(), attemptsText(5));
}

TEST_F(DecryptScreenTest, PasteFillsTheFieldLoadParsesAndClosingAPastedPacketKeepsTheText) {
    open(std::nullopt);
    ASSERT_TRUE(app.shows(QStringLiteral("pasteSection")));
    auto* paste = app.find<TextField>(QStringLiteral("pasteField"));
    app.clipboard->text = QStringLiteral("not a packet");
    app.click(QStringLiteral("pasteButton"));
    EXPECT_EQ(paste->text(), QStringLiteral("not a packet"));
    EXPECT_FALSE(app.shows(QStringLiteral("packetSummaryCard"))) << "pasting loads nothing";
    app.click(QStringLiteral("loadButton"));
    EXPECT_TRUE(app.shows(QStringLiteral("parseError")));
    EXPECT_EQ(app.find<NoticeBox>(QStringLiteral("parseError"))->text(),
              translated("decrypt_parse_error"));

    const QString json = packetJsonText(packet);
    // The blank lines around the JSON must not stop the parsing, and they must still be there when
    // the field is compared after closing.
    paste->setText(QStringLiteral("\n  ") + json + QStringLiteral("\n"));
    app.click(QStringLiteral("loadButton"));
    app.settle();
    EXPECT_FALSE(app.shows(QStringLiteral("pasteSection")));
    EXPECT_FALSE(app.shows(QStringLiteral("parseError")));
    EXPECT_TRUE(app.shows(QStringLiteral("closePastedPacket")));

    // Typed but not submitted: closing the packet has to empty it, or it would wait in the form
    // for the next packet loaded.
    password()->setText(wrongPassword);
    app.click(QStringLiteral("closePastedPacket"));
    EXPECT_TRUE(app.shows(QStringLiteral("pasteSection")));
    EXPECT_FALSE(app.shows(QStringLiteral("parseError")));
    EXPECT_EQ(paste->text(), QStringLiteral("\n  ") + json + QStringLiteral("\n"));
    EXPECT_TRUE(password()->text().isEmpty());
}

TEST_F(DecryptScreenTest, WrongPasswordsCountDownTurnRedLockAndTheFormReturnsAfterTheLockOut) {
    open(packet);
    // The badge stays neutral down to 3 left and turns red from 2. Four failures fit in this
    // table; the fifth is made after the loop because it shows the lock panel instead of a count.
    const struct {
        int left;
        Tone tone;
    } steps[] = {{4, Tone::Neutral}, {3, Tone::Neutral}, {2, Tone::Error}, {1, Tone::Error}};
    for (const auto& step : steps) {
        tryPassword(wrongPassword);
        EXPECT_EQ(badge()->text(), attemptsText(step.left));
        EXPECT_EQ(badge()->tone(), step.tone) << step.left;
        EXPECT_EQ(error(), translated("decrypt_err_wrong",
                                      {{QStringLiteral("n"), QString::number(step.left)}}));
    }
    tryPassword(wrongPassword);
    EXPECT_TRUE(app.shows(QStringLiteral("lockedPanel")));
    EXPECT_FALSE(app.shows(QStringLiteral("passwordForm")));

    // The lock lasts 30 s from the fifth failure: at 28 s it must still hold, and at 28 + 4 = 32 s
    // it is over.
    advanceSeconds(28);
    EXPECT_TRUE(app.shows(QStringLiteral("lockedPanel")));
    advanceSeconds(4); // the lock ended at 30 s; the 2-second re-check notices it
    EXPECT_FALSE(app.shows(QStringLiteral("lockedPanel")));
    EXPECT_TRUE(app.shows(QStringLiteral("passwordForm")));
    // An ended lock gives back all five attempts, while the error goes on telling why the form had
    // been away.
    EXPECT_EQ(badge()->text(), attemptsText(5));
    EXPECT_EQ(error(), translated("decrypt_err_locked"));
}

TEST_F(DecryptScreenTest, APacketLockedAtOpeningShowsThePanelUntilTheLockEnds) {
    // The stored value is the end of the lock as an absolute time in milliseconds, written as
    // decimal text. Here it ends 5 s from now, so moving on 6 s passes it.
    app.secrets->entries.insert(QStringLiteral("bf_lock_until_") + packet.id,
                                QString::number(app.clock.nowMs() + 5000));
    open(packet);
    EXPECT_TRUE(app.shows(QStringLiteral("lockedPanel")));
    EXPECT_FALSE(app.shows(QStringLiteral("passwordForm")));
    advanceSeconds(6);
    EXPECT_TRUE(app.shows(QStringLiteral("passwordForm")));
}

TEST_F(DecryptScreenTest, ARightPasswordAfterFailuresRevealsAndResetsTheRecord) {
    open(packet);
    // Three failures leave two attempts, so there is a record to reset but no lock-out yet to
    // refuse the right password.
    for (int i = 0; i < 3; ++i)
        tryPassword(wrongPassword);
    tryPassword(rightPassword);
    EXPECT_TRUE(app.shows(QStringLiteral("revealPanel")));
    EXPECT_FALSE(app.shows(QStringLiteral("passwordForm")));
    EXPECT_EQ(revealed(), mnemonic);
    EXPECT_TRUE(app.secrets->entries.isEmpty());

    // A new screen has to read the guard again, which shows that the full count comes from the
    // store and not from a value kept in the old widget.
    delete screen;
    app.settle();
    open(packet);
    EXPECT_EQ(badge()->text(), attemptsText(5));
}

// A reveal that ends by itself means the person walked away: the password goes with the phrase,
// so a passer-by cannot bring it back with one click. Close is the person there: it keeps it.
TEST_F(DecryptScreenTest, TheRevealCountsDownSixtySecondsThenEmptiesThePasswordCloseKeepsIt) {
    open(packet);
    tryPassword(rightPassword);
    auto* panel = app.find<RevealPanel>(QStringLiteral("revealPanel"));
    EXPECT_TRUE(panel->timerText().endsWith(QStringLiteral(" (60s)")));
    advanceSeconds(59);
    EXPECT_TRUE(panel->timerText().endsWith(QStringLiteral(" (1s)")));
    EXPECT_EQ(revealed(), mnemonic);
    advanceSeconds(1);
    EXPECT_FALSE(app.shows(QStringLiteral("revealPanel")));
    EXPECT_TRUE(revealed().isEmpty());
    EXPECT_TRUE(app.shows(QStringLiteral("passwordForm")));
    EXPECT_TRUE(password()->text().isEmpty()) << "nobody closed it";

    tryPassword(rightPassword);
    advanceSeconds(10);
    app.click(QStringLiteral("closeReveal"));
    EXPECT_FALSE(app.shows(QStringLiteral("revealPanel")));
    EXPECT_TRUE(app.shows(QStringLiteral("passwordForm")));
    EXPECT_EQ(screen->secondsLeft(), 0);
    EXPECT_EQ(password()->text(), rightPassword) << "closed by the person, for another try";
}

TEST_F(DecryptScreenTest, TwoCopiesThirtySecondsApartClearSixtySecondsAfterTheSecond) {
    open(packet);
    tryPassword(rightPassword);
    app.click(QStringLiteral("copyMnemonic"));
    EXPECT_EQ(app.clipboard->text, mnemonic);
    EXPECT_TRUE(app.clipboard->lastWasSecret);
    EXPECT_EQ(app.floatingMessage(), translated("decrypt_copied_auto_clear"));
    // The first copy alone would be cleared at 60 s. The second, made at 30 s, moves that to 90 s:
    // the text must survive at 30 + 59 = 89 s and be gone one second later. It also outlives the
    // reveal, which ends at 60 s.
    advanceSeconds(30);
    app.click(QStringLiteral("copyMnemonic"));
    advanceSeconds(59);
    EXPECT_EQ(app.clipboard->text, mnemonic);
    advanceSeconds(1);
    EXPECT_TRUE(app.clipboard->text.isEmpty());
}

TEST_F(DecryptScreenTest, TheClipboardIsClearedAfterTheScreenIsGone) {
    open(packet);
    tryPassword(rightPassword);
    app.click(QStringLiteral("copyMnemonic"));
    // Leaving destroys the screen with the clearing still due, so the clearing cannot depend on a
    // timer that dies with the screen.
    app.click(QStringLiteral("topBarBack"));
    app.settle();
    ASSERT_FALSE(app.screen);
    advanceSeconds(60);
    EXPECT_TRUE(app.clipboard->text.isEmpty());
}

// The guard could not record the failure: the store's error shows and the screen is usable.
TEST_F(DecryptScreenTest, AFailingGuardStoreShowsItsErrorAndEndsTheBusyState) {
    open(packet);
    // Set after opening, so that the guard is read normally and the failure strikes when the wrong
    // password has to be recorded.
    app.secrets->failing = true;
    tryPassword(wrongPassword);
    EXPECT_EQ(error(), translated("error") + QStringLiteral(" : The secure store is unavailable"));
    EXPECT_TRUE(app.find(QStringLiteral("decryptButton"))->isEnabled());
}

// 2^31 - 1 iterations would keep a core busy for some 13 minutes before any answer: the screen
// says why the packet is not opened, and the attempt is not spent.
TEST_F(DecryptScreenTest, AnIterationCountOutOfBoundsIsRefusedWithTheBoundsAtNoAttempt) {
    packet.kdfIterations = std::numeric_limits<int>::max();
    open(packet);
    tryPassword(rightPassword);
    EXPECT_EQ(error(), errorLine(QStringLiteral("This packet asks for 2147483647 key derivation "
                                                "iterations, outside the accepted 1 to 10000000: "
                                                "it is not opened.")));
    EXPECT_EQ(badge()->text(), attemptsText(5));
    EXPECT_TRUE(revealed().isEmpty());
}

// A lock-out that began after the screen opened (from the password check of the same seed, say)
// is found by the decryption itself: even the right password is refused.
TEST_F(DecryptScreenTest, ALockOutThatBeganAfterOpeningRefusesEvenTheRightPassword) {
    open(packet);
    ASSERT_EQ(badge()->text(), attemptsText(5));
    const QString lockKey = QStringLiteral("bf_lock_until_") + packet.id;
    // The open screen still shows five attempts; the lock is written behind its back, ending in 30
    // s. The decryption has to consult the store, and a right password must not remove the record
    // as it does when there is no lock.
    app.secrets->entries.insert(lockKey, QString::number(app.clock.nowMs() + 30000));
    tryPassword(rightPassword);
    EXPECT_FALSE(app.shows(QStringLiteral("revealPanel")));
    EXPECT_TRUE(app.shows(QStringLiteral("lockedPanel")));
    EXPECT_TRUE(app.secrets->entries.contains(lockKey)) << "the lock-out stays";
}

// A guard that cannot be read at opening (the keyring module missing) is no seed with all its
// attempts: its error shows instead of a badge, and a decryption is refused with it.
TEST_F(DecryptScreenTest, AnUnreadableGuardShowsItsErrorInsteadOfTheBadgeAndRevealsNothing) {
    const QString missing = translated("keyring_module_missing");
    // Both settings come before open(), so the very first read of the guard fails and there is no
    // count to put on the badge.
    app.secrets->failureMessage = missing.toStdString();
    app.secrets->failing = true;
    open(packet);
    const QString shown = translated("error") + QStringLiteral(" : ") + missing;
    EXPECT_EQ(error(), shown);
    EXPECT_FALSE(badge()->isVisible());
    tryPassword(rightPassword);
    EXPECT_EQ(error(), shown);
    EXPECT_FALSE(app.shows(QStringLiteral("revealPanel")));
}

TEST_F(DecryptScreenTest, TheRevealEndsAtTheWakeUpAfterASleepPastItsDeadline) {
    open(packet);
    tryPassword(rightPassword);
    advanceSeconds(10);
    ASSERT_TRUE(app.shows(QStringLiteral("revealPanel")));
    app.clock.jump(10 * 60 * 1000);
    app.settle();
    EXPECT_FALSE(app.shows(QStringLiteral("revealPanel")));
    EXPECT_TRUE(phrase()->isEmpty());
    EXPECT_TRUE(password()->text().isEmpty());
}

// What the lock covers must not stay readable behind it: the phrase is wiped, the password
// emptied, and a phrase decrypted while the app is locked is not shown.
TEST_F(DecryptScreenTest, LockingTheAppWipesThePhraseAndShowsNoneThatArrivesWhileLocked) {
    open(packet);
    tryPassword(rightPassword);
    ASSERT_TRUE(app.shows(QStringLiteral("revealPanel")));
    lockedNotifier().set(true);
    // The locked state is shared by the whole process. The guard resets it even when an ASSERT
    // leaves the test early, so later tests do not start locked.
    const auto unlock = qScopeGuard([] { lockedNotifier().set(false); });
    EXPECT_FALSE(app.shows(QStringLiteral("revealPanel")));
    EXPECT_TRUE(phrase()->isEmpty());
    EXPECT_TRUE(password()->text().isEmpty());
    EXPECT_EQ(screen->secondsLeft(), 0);

    // Unlocked just long enough to type and submit. The lock then returns while the decryption is
    // under way, so the phrase arrives at a locked app and must be dropped.
    lockedNotifier().set(false);
    password()->setText(rightPassword);
    QTest::keyClick(password()->lineEdit(), Qt::Key_Return);
    lockedNotifier().set(true); // before the answer comes back through the event loop
    ASSERT_TRUE(app.waitFor([&] { return !screen->isBusy(); }));
    EXPECT_FALSE(app.shows(QStringLiteral("revealPanel")));
    EXPECT_TRUE(phrase()->isEmpty());
}

// The phrase cannot be selected and has no context menu: the Copy button, with its secret mark
// and its clearing, is the one way to the clipboard.
TEST_F(DecryptScreenTest, ThePhraseReachesTheClipboardOnlyThroughTheCopyButton) {
    open(packet);
    tryPassword(rightPassword);
    // Qt's own copy shortcuts write to this clipboard, while the Copy button goes through
    // app.clipboard. Both are checked, or a leak into either could go unseen.
    QClipboard* system = QGuiApplication::clipboard();
    system->clear();
    QWidget* shown = phrase();
    QTest::keyClick(shown, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(shown, Qt::Key_C, Qt::ControlModifier);
    const QPoint middle = shown->rect().center();
    // sendEvent delivers at once and takes no ownership, so the event can live on the stack. A
    // menu that opened in spite of this is closed below, or it would stay over the next tests.
    QContextMenuEvent menuRequest(QContextMenuEvent::Mouse, middle, shown->mapToGlobal(middle));
    QCoreApplication::sendEvent(shown, &menuRequest);
    QWidget* menu = QApplication::activePopupWidget();
    EXPECT_FALSE(menu);
    if (menu)
        menu->close();
    EXPECT_TRUE(system->text().isEmpty());
    EXPECT_TRUE(app.clipboard->text.isEmpty());

    app.click(QStringLiteral("copyMnemonic"));
    EXPECT_EQ(app.clipboard->text, mnemonic);
    EXPECT_TRUE(app.clipboard->lastWasSecret);
}

// Linux keeps one folder per running thread here, so the size of the list is the number of threads
// in the process.
QStringList threads() {
    return QDir(QStringLiteral("/proc/self/task")).entryList(QDir::Dirs | QDir::NoDotAndDotDot);
}

// A foreign packet asking for the most iterations an int holds would keep a core busy for hours
// after the user gave up: leaving the screen stops the derivation, at no attempt's cost.
TEST_F(DecryptScreenTest, LeavingTheScreenStopsTheDerivationWithoutCostingAnAttempt) {
    SeedPacket endless = packet;
    endless.kdfIterations = std::numeric_limits<int>::max();
    open(endless);
    const qsizetype before = threads().size();
    password()->setText(wrongPassword);
    QTest::keyClick(password()->lineEdit(), Qt::Key_Return);
    ASSERT_TRUE(screen->isBusy());
    // The screen is busy before the worker necessarily runs. Waiting for the extra thread makes
    // sure that deleting the screen interrupts a derivation that has really begun.
    ASSERT_TRUE(app.waitFor([&] { return threads().size() > before; }));
    delete screen;
    // At most the earlier number, not exactly it, since an unrelated thread may have ended
    // meanwhile. With 2147483647 iterations the worker could not finish by itself within the wait.
    EXPECT_TRUE(app.waitFor([&] { return threads().size() <= before; }));
    EXPECT_TRUE(app.secrets->entries.isEmpty());
}
} // namespace
