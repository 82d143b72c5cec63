/*
 * Drives the seed encryption form as a user would, through a harness that opens the screen and
 * records what it does to navigation, dialogs, messages and the clipboard. A typical test selects
 * the storage folders, fills the form, presses the button, waits for the encryption to come back
 * and then decrypts the packet handed to the detail screen. Word checks run only when the event
 * loop turns, so tests call letTheCheckRun() before reading them. The lock notifier, the app clock
 * and the dialog answerer are process-wide: a test that changes one puts it back.
 */
#include "workflows/ui/encrypt_screen.h"

#include "lock/auto_lock.h"
#include "settings/preferences.h"
#include "storage/packets_changed.h"
#include "storage/storage_location.h"
#include "tests/workflows/screen_harness.h"
#include "ui/choice_chips.h"
#include "ui/confirm_dialog.h"
#include "ui/notice_box.h"
#include "ui/password_field.h"
#include "ui/secret_text_view.h"
#include "vault/packet_cipher.h"
#include "workflows/ui/password_strength_meter.h"

#include <QClipboard>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScopeGuard>
#include <QTemporaryDir>

namespace {
// Seven letters: the length of 389 expected for the 49-word paste is counted from it.
const QString word = QStringLiteral("abandon");
// Very strong even at the tests' 1 000 iterations, so no weak-password question comes.
const QString goodPassword = QStringLiteral("tQ7#vLm2!xRp9@Wz");

QString words(int count, const QString& each = word) {
    return QStringList(count, each).join(u' ');
}

QString text(const char* key, const char* name, const QString& value) {
    return translate(QString::fromLatin1(key), {{QString::fromLatin1(name), value}});
}

class EncryptScreenTest : public ::testing::Test {
protected:
    QTemporaryDir root;
    ScreenHarness app;
    EncryptScreen* screen = nullptr;

    void SetUp() override {
        ASSERT_TRUE(root.isValid());
        // The documents folder exists: saving could fall back to it without a selection.
        qputenv("HOME", root.path().toLocal8Bit());
        // With this folder present, a save that ignored the missing selection would leave a file
        // behind, which the test without a selection looks for.
        QDir(root.path()).mkpath(QStringLiteral("Documents"));
        screen = app.open<EncryptScreen>(EncryptOptions{1000, systemUtcNow});
    }

    // A location folder, created: no save makes one.
    QString location(const char* name) const {
        QDir(root.path()).mkpath(QString::fromLatin1(name));
        return root.filePath(QString::fromLatin1(name));
    }
    // Below a plain file, so no folder can be made there, whoever runs the test.
    QString unavailable() {
        QFile file(root.filePath(QStringLiteral("plain-file")));
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        // The last part of the path is "usb", the name the partial save message is expected to
        // show.
        return file.fileName() + QStringLiteral("/usb");
    }
    // The screen is already open when a test calls this, so the save has to go by the preference
    // as it stands at the press, not at opening.
    void select(const QStringList& paths) {
        writePref(*app.prefs, prefs::storageSelectedPaths, paths);
    }

    TextField* field(const char* name) { return app.find<TextField>(QString::fromLatin1(name)); }
    // Leaving out the label clears it, which makes the save use the dated default.
    void fill(const QString& seed, const QString& password, const QString& confirmation,
              const QString& label = QString()) {
        field("seedField")->setText(seed);
        field("labelField")->setText(label);
        field("passwordField")->setText(password);
        field("confirmField")->setText(confirmation);
    }
    // The words are checked once the edits waiting in the event loop are in.
    static void letTheCheckRun() { QCoreApplication::processEvents(); }
    void press() { app.click(QStringLiteral("encryptButton")); }
    // Presses the button and waits until the encryption and the save have come back.
    void pressAndWait() {
        press();
        // A successful save closes the screen, so app.screen is tested first: asking isBusy() of a
        // destroyed screen would read freed memory. A failed or partial outcome is seen either
        // way, since the wait ends on whichever comes first.
        ASSERT_TRUE(app.waitFor([&] { return !app.screen || !screen->isBusy(); }));
        app.settle();
    }
};

TEST_F(EncryptScreenTest, ValidatorsSpeakOnlyAfterThePressAndBlockTheEncryption) {
    select({location("usb")});
    // Each row breaks one rule and leaves the other fields valid, so the message can only come
    // from the field named. Seven letters is one below the minimum of eight, and the trailing
    // space shows that the two passwords are compared untrimmed.
    const struct {
        const char* name;
        QString seed, password, confirmation;
        const char* fieldName;
        QString message;
    } cases[] = {
        {"11 words", words(11), goodPassword, goodPassword, "seedField",
         text("val_word_count", "n", QStringLiteral("11"))},
        {"empty seed", QString(), goodPassword, goodPassword, "seedField",
         translate(QStringLiteral("val_required"))},
        {"7 letters", words(12), QStringLiteral("passwor"), QStringLiteral("passwor"),
         "passwordField", translate(QStringLiteral("val_min8"))},
        {"trailing space", words(12), goodPassword, goodPassword + QLatin1Char(' '), "confirmField",
         translate(QStringLiteral("val_pass_mismatch"))},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        delete screen; // a field keeps following its edits once it was validated
        screen = app.open<EncryptScreen>(EncryptOptions{1000, systemUtcNow});
        fill(c.seed, c.password, c.confirmation);
        EXPECT_TRUE(field(c.fieldName)->error().isEmpty()) << "shown before the press";
        press();
        EXPECT_EQ(field(c.fieldName)->error(), c.message);
        EXPECT_FALSE(screen->isBusy());
    }
    // Letting the event loop run first gives a wrongly started encryption the chance to show up as
    // an opened detail screen.
    app.settle();
    EXPECT_TRUE(app.nav.details.isEmpty());
}

TEST_F(EncryptScreenTest, FifteenWordsAnInvalidWordAndAnEmptyLabelStillMakeTheDetailScreen) {
    select({location("usb")});
    ManualClock fifthOfJanuary(QDateTime(QDate(2026, 1, 5), QTime(12, 0)).toMSecsSinceEpoch());
    installAppClock(&fifthOfJanuary);
    // 14 valid words and "zebrra" make 15, an accepted count with one word outside the list. The
    // outer white space must go before sealing, while the unknown word must be kept.
    const QString seed = QStringLiteral("\n  ") + words(14) + QStringLiteral(" zebrra  \n\n");
    fill(seed, goodPassword, goodPassword);
    letTheCheckRun();
    EXPECT_TRUE(app.shows(QStringLiteral("invalidWordsBox")));
    EXPECT_EQ(screen->invalidWords(), QStringList{QStringLiteral("zebrra")});
    const int changes = packetsChanged().value();
    pressAndWait();
    // The harness clock goes back in before the local one is destroyed at the end of the test.
    installAppClock(&app.clock);

    ASSERT_EQ(app.nav.details.size(), 1);
    const auto& detail = app.nav.details.first();
    // The detail screen replaces the form instead of opening on top of it, so going back can't
    // return to a form that still holds the seed.
    EXPECT_TRUE(detail.replacing);
    EXPECT_TRUE(detail.justCreated);
    EXPECT_EQ(detail.packet.label, QStringLiteral("Seed 5/1"));
    EXPECT_EQ(decryptPacketNow(detail.packet, goodPassword), seed.trimmed());
    EXPECT_EQ(packetsChanged().value(), changes + 1);
    EXPECT_TRUE(QFile::exists(packetFolderOf(location("usb")) + QLatin1Char('/') +
                              packetFileName(detail.packet)));
    EXPECT_FALSE(app.screen) << "the wizard gives way to the detail screen";
}

TEST_F(EncryptScreenTest, TheMeterNamesTheLevelWithBothTimesAndSaysWhyShortOnesCannotSeal) {
    auto* meter = app.find<PasswordStrengthMeter>(QStringLiteral("passwordStrengthMeter"));
    const struct {
        QString password;
        StrengthLevel level;
        bool amberLine;
    } cases[] = {
        {QString(), StrengthLevel::Empty, false},
        {QStringLiteral("Aa1!"), StrengthLevel::TooShort, false},
        {QStringLiteral("abcdefgh"), StrengthLevel::VeryWeak, false},
        {QStringLiteral("Password12345!"), StrengthLevel::VeryWeak, false},
        {goodPassword, StrengthLevel::VeryStrong, false},
    };
    for (const auto& c : cases) {
        field("passwordField")->setText(c.password);
        EXPECT_EQ(meter->level(), c.level) << c.password.toStdString();
        EXPECT_EQ(meter->label(), translate(strengthLevelKey(c.level)));
        EXPECT_EQ(meter->accessibleName(), meter->label());
        EXPECT_EQ(app.shows(QStringLiteral("passwordMediumWarning")), c.amberLine);
        // This relies on the order of the enum: Empty and TooShort come before the rated levels.
        // Below that line the meter names a level but gives no crack times.
        const bool rated = c.level > StrengthLevel::TooShort;
        EXPECT_EQ(app.shows(QStringLiteral("passwordCrackTimes")), rated);
        EXPECT_EQ(meter->timesText().contains(QStringLiteral("10 000")), rated);
    }
    // The label is a word the thief knows.
    field("labelField")->setText(QStringLiteral("Tortuga Velero"));
    field("passwordField")->setText(QStringLiteral("tortugavelero"));
    EXPECT_EQ(meter->level(), StrengthLevel::VeryWeak);
}

TEST_F(EncryptScreenTest, AMediumPasswordGetsTheAmberLineAndSealsWithoutAQuestion) {
    // Medium at the real cost, 600 000 iterations.
    delete screen;
    screen = app.open<EncryptScreen>(EncryptOptions{600000, systemUtcNow});
    field("passwordField")->setText(QStringLiteral("orbit kettle sandal"));
    auto* meter = app.find<PasswordStrengthMeter>(QStringLiteral("passwordStrengthMeter"));
    // The iteration count is part of the rating: a higher cost per guess lengthens the crack
    // times, so this password is rated at 600 000 and not at the fixture's 1 000. Stopping here if
    // the level differs keeps the next check from failing for an unrelated reason.
    ASSERT_EQ(meter->level(), StrengthLevel::Medium) << meter->timesText().toStdString();
    EXPECT_TRUE(app.shows(QStringLiteral("passwordMediumWarning")));
}

TEST_F(EncryptScreenTest, AWeakPasswordAsksOnceAndSealsOnlyWhenTheUserInsists) {
    select({location("usb")});
    const QString weak = QStringLiteral("Summer2026!!");
    QList<ConfirmRequest> asked;
    bool insist = false;
    // The answerer stands in for the user: it records each question and returns the current value
    // of insist, so the same handler first declines and later accepts.
    setDialogAnswerer([&](const ConfirmRequest& request) {
        asked.append(request);
        return insist;
    });
    // The answerer refers to locals of this test, so it must be removed on every way out,
    // including a failed ASSERT.
    const auto noAnswerer = qScopeGuard([] { setDialogAnswerer({}); });
    fill(words(12), weak, weak);
    press();
    app.settle();
    ASSERT_EQ(asked.size(), 1);
    EXPECT_EQ(asked[0].confirmText, translate(QStringLiteral("encrypt_weak_seal")));
    EXPECT_EQ(asked[0].cancelText, translate(QStringLiteral("encrypt_weak_choose")));
    EXPECT_FALSE(screen->isBusy()) << "choose another: nothing is sealed";
    EXPECT_EQ(field("passwordField")->text(), weak);

    insist = true;
    press(); // the answer comes from the event loop, then the sealing
    ASSERT_TRUE(app.waitFor([&] { return !app.nav.details.isEmpty(); }));
    // Declining isn't remembered: the second press asks again, which makes two questions for one
    // sealed packet.
    EXPECT_EQ(asked.size(), 2);
    ASSERT_EQ(app.nav.details.size(), 1);
    EXPECT_EQ(decryptPacketNow(app.nav.details.first().packet, weak), words(12));
}

TEST_F(EncryptScreenTest, ASuggestedPassphraseFillsBothFieldsShowsOnceAndGoesWithAnEdit) {
    app.click(QStringLiteral("suggestPassphraseButton"));
    const QString passphrase = field("passwordField")->text();
    // The passphrase is six words joined by single spaces. It goes into both fields, so the
    // confirmation matches without being typed.
    EXPECT_EQ(passphrase.split(u' ').size(), 6);
    EXPECT_EQ(field("confirmField")->text(), passphrase);
    auto* view = app.find<SecretTextView>(QStringLiteral("suggestedPassphrase"));
    EXPECT_EQ(view->secret(), passphrase);
    EXPECT_TRUE(app.shows(QStringLiteral("passphraseSuggestion")));
    EXPECT_EQ(app.find<PasswordStrengthMeter>(QStringLiteral("passwordStrengthMeter"))->level(),
              StrengthLevel::VeryStrong);

    field("passwordField")->setText(passphrase + QLatin1Char('!'));
    EXPECT_TRUE(view->isEmpty()) << "the shown passphrase is wiped once the field differs";
    EXPECT_FALSE(app.shows(QStringLiteral("passphraseSuggestion")));

    app.click(QStringLiteral("suggestPassphraseButton"));
    // Each press draws a new passphrase instead of showing the earlier one again.
    EXPECT_NE(field("passwordField")->text(), passphrase);
    ASSERT_FALSE(view->isEmpty());
    lockedNotifier().set(true);
    const auto unlock = qScopeGuard([] { lockedNotifier().set(false); });
    EXPECT_TRUE(view->isEmpty()) << "emptied with the form";
}

TEST_F(EncryptScreenTest, StepAndSuggestionsFollowTheSeedField) {
    EXPECT_EQ(screen->currentStep(), 0);
    auto* editor = field("seedField")->textEdit();
    editor->setFocus();
    QTest::keyClicks(editor, QStringLiteral("abandon ab"));
    // Any text other than white space moves the form from step 0 to step 1, well before the seed
    // is complete.
    EXPECT_EQ(screen->currentStep(), 1);
    auto* chips = app.find<ChoiceChips>(QStringLiteral("seedSuggestions"));
    ASSERT_TRUE(chips->isVisible());
    EXPECT_LE(chips->count(), 6);
    EXPECT_EQ(chips->chip(0)->text(), QStringLiteral("abandon"));
    EXPECT_EQ(chips->chip(1)->text(), QStringLiteral("ability"));
    QTest::mouseClick(chips->chip(1), Qt::LeftButton);
    // The chip replaces the half-typed "ab" instead of being added after it, and ends with a space
    // so the next word can be typed at once. The cursor lands after that space: 7 + 1 + 7 + 1 =
    // 16.
    EXPECT_EQ(field("seedField")->text(), QStringLiteral("abandon ability "));
    EXPECT_EQ(editor->textCursor().position(), 16);
    EXPECT_FALSE(chips->isVisible());
    field("seedField")->setText(QStringLiteral("  \n"));
    EXPECT_EQ(screen->currentStep(), 0);
}

TEST_F(EncryptScreenTest, AChecksumMismatchWarnsInAmberButNeverBlocks) {
    select({location("usb")});
    // Eleven times "abandon" followed by "about" is a well-known mnemonic with a valid checksum.
    // Twelve times "abandon" uses only list words but fails the checksum, which is why words(12)
    // stands for the mismatch.
    const QString valid = words(11) + QStringLiteral(" about");
    // The warning needs a complete mnemonic made of list words. With eleven words or an unknown
    // word there is no checksum to judge, so those rows stay silent and leave the matter to the
    // other checks.
    const struct {
        const char* name;
        QString seed;
        bool warned;
    } cases[] = {
        {"valid english", valid, false},
        {"one word swapped for another list word", words(12), true},
        {"not twelve words yet", words(11), false},
        {"a word outside the list", words(11) + QStringLiteral(" abuot"), false},
        // "abandon" is French too, "abeille" French only: the French checksum is the one read.
        {"french list", QStringLiteral("abeille ") + words(11), true},
    };
    for (const auto& c : cases) {
        field("seedField")->setText(c.seed);
        letTheCheckRun();
        EXPECT_EQ(app.shows(QStringLiteral("checksumWarning")), c.warned) << c.name;
    }
    fill(words(12), goodPassword, goodPassword);
    pressAndWait();
    EXPECT_EQ(app.nav.details.size(), 1) << "a mismatch is sealed as typed";
}

TEST_F(EncryptScreenTest, TypoHintsReplaceTheirWordButLeaveTheWordBeingTyped) {
    auto* editor = field("seedField")->textEdit();
    editor->setFocus();
    QTest::keyClicks(editor, QStringLiteral("abandon abuot abandon zebrr"));
    letTheCheckRun();
    auto* hints = app.find<QWidget>(QStringLiteral("typoHints"));
    ASSERT_TRUE(hints->isVisible());
    auto* chips = app.find<ChoiceChips>(QStringLiteral("typoChoices0"));
    EXPECT_FALSE(app.shows(QStringLiteral("typoChoices1"))) << "the last word is still being typed";
    EXPECT_EQ(chips->chip(0)->text(), QStringLiteral("about"));
    // The spoken name counts words from 1, so the second word is "word 2", whereas the object
    // names count the hints from 0.
    EXPECT_EQ(chips->chip(0)->accessibleName(), QStringLiteral("Replace word 2 with about"));
    QTest::mouseClick(chips->chip(0), Qt::LeftButton);
    letTheCheckRun();
    EXPECT_EQ(field("seedField")->text(), QStringLiteral("abandon about abandon zebrr"));
    // The cursor follows the replaced word, not the end of the text: "abandon about" is 7 + 1 + 5
    // = 13 characters. That takes it out of "zebrr", which therefore gets its own hint now.
    EXPECT_EQ(editor->textCursor().position(), 13);
    ASSERT_TRUE(hints->isVisible()) << "the cursor left the last word";
    // The number in the object name is the place among the hints, not among the words: "zebrr" is
    // the fourth word but the only hint left, so it is found at 0.
    EXPECT_EQ(app.find<ChoiceChips>(QStringLiteral("typoChoices0"))->chip(0)->text(),
              QStringLiteral("zebra"));
}

// A burst of keys is checked once, when the event loop turns after it, on the text as it then is.
TEST_F(EncryptScreenTest, TheWordsAreCheckedOnceTheKeysWaitingAreIn) {
    auto* editor = field("seedField")->textEdit();
    editor->setFocus();
    QTest::keyClicks(editor, QStringLiteral("abandon zebrr "));
    EXPECT_EQ(screen->currentStep(), 1) << "the step follows each key";
    EXPECT_FALSE(app.shows(QStringLiteral("invalidWordsBox"))) << "checked before the loop turned";
    // The two backspaces take away the space and the last "r", and "a " then turns "zebr" into
    // "zebra ". Had the check run on the earlier text, the box would still complain of "zebrr".
    QTest::keyClick(editor, Qt::Key_Backspace);
    QTest::keyClick(editor, Qt::Key_Backspace);
    QTest::keyClicks(editor, QStringLiteral("a "));
    letTheCheckRun();
    EXPECT_FALSE(app.shows(QStringLiteral("invalidWordsBox")));
    EXPECT_TRUE(screen->invalidWords().isEmpty());
    QTest::keyClicks(editor, QStringLiteral("zebrr"));
    letTheCheckRun();
    // The list of invalid words includes the word under the cursor, unlike the typo hints, which
    // wait until the cursor has left it.
    EXPECT_EQ(screen->invalidWords(), QStringList{QStringLiteral("zebrr")});
}

// Past 48 words or 1 000 characters the field says once that this is not a mnemonic: no list of
// invalid words, no hints. The field itself holds no more than twice that bound.
TEST_F(EncryptScreenTest, ALongPasteIsNotAMnemonicAndIsCutAtTheFieldsBound) {
    const QString notMnemonic = translate(QStringLiteral("encrypt_not_mnemonic"),
                                          {{QStringLiteral("words"), QStringLiteral("48")},
                                           {QStringLiteral("chars"), QStringLiteral("1000")}});
    // The rows pass the bounds in different ways. The first is 8 + 5 999 = 6 007 characters, cut
    // to 2 000. The second is 383 + 6 = 389 characters, kept whole and refused only for its 49
    // words. The third is a single word, refused for its length alone.
    const struct {
        const char* name;
        QString seed;
        qsizetype kept;
    } cases[] = {
        {"1 000 typos", word + QLatin1Char(' ') + words(1000, QStringLiteral("abuot")), 2000},
        {"49 words", words(48) + QStringLiteral(" abuot"), 389},
        {"one long word", QString(100'000, u'x'), 2000},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        field("seedField")->setText(c.seed);
        letTheCheckRun();
        EXPECT_EQ(field("seedField")->text().size(), c.kept);
        ASSERT_TRUE(app.shows(QStringLiteral("invalidWordsBox")));
        EXPECT_EQ(app.find<NoticeBox>(QStringLiteral("invalidWordsBox"))->text(), notMnemonic);
        EXPECT_TRUE(screen->invalidWords().isEmpty());
        EXPECT_FALSE(app.shows(QStringLiteral("typoHints")));
    }
    // The refusal isn't final: once the text is back within the bounds, the ordinary checks apply
    // and the box goes away.
    field("seedField")->setText(words(12));
    letTheCheckRun();
    EXPECT_FALSE(app.shows(QStringLiteral("invalidWordsBox")));
}

TEST_F(EncryptScreenTest, CompletionsComeFromTheListOfTheWordsTyped) {
    auto* editor = field("seedField")->textEdit();
    editor->setFocus();
    // "abeille" is only in the French list, so it settles the language for "ab". The English list
    // would have offered "abandon" first.
    QTest::keyClicks(editor, QStringLiteral("abeille ab"));
    letTheCheckRun();
    auto* chips = app.find<ChoiceChips>(QStringLiteral("seedSuggestions"));
    ASSERT_TRUE(chips->isVisible());
    EXPECT_EQ(chips->chip(0)->text(), QStringLiteral("abaisser"));
}

TEST_F(EncryptScreenTest, NoStoredSelectionOffersTheWayToStorageAndKeepsTheForm) {
    fill(words(12), goodPassword, goodPassword, QStringLiteral("Label"));
    press();
    app.settle();
    ASSERT_EQ(app.dialogs.size(), 1);
    EXPECT_EQ(app.dialogs.first().title, translate(QStringLiteral("encrypt_no_dirs_title")));
    EXPECT_EQ(app.dialogs.first().cancelText, translate(QStringLiteral("understood")));
    EXPECT_EQ(app.dialogs.first().confirmText, QStringLiteral("Go to Storage"));
    EXPECT_EQ(app.nav.storageOpened, 1) << "answered yes";
    EXPECT_FALSE(screen->isBusy());
    EXPECT_EQ(field("seedField")->text(), words(12));
    EXPECT_EQ(field("passwordField")->text(), goodPassword);
    EXPECT_TRUE(app.nav.details.isEmpty());
    // Documents exists and could have taken the file, so an empty packet folder proves that the
    // save didn't fall back to it without being asked.
    EXPECT_TRUE(QDir(packetFolderOf(location("Documents"))).isEmpty());
}

TEST_F(EncryptScreenTest, APartialSaveNamesTheMissedDriveInAmberAndStillOpensTheDetailScreen) {
    // One of the two folders can take the file, which is enough to go on to the detail screen. The
    // other is named in the message by the last part of its path.
    select({location("Documents"), unavailable()});
    fill(words(12), goodPassword, goodPassword);
    pressAndWait();
    EXPECT_EQ(app.floatingMessage(),
              QStringLiteral("Seed saved, but not to: usb. Check that this drive is connected."));
    ASSERT_EQ(app.nav.details.size(), 1);
    EXPECT_TRUE(app.nav.details.first().justCreated);
}

// A removed folder is most often an unplugged drive: made again, it would take the seed on the
// internal disk, and the drive plugged back in would hide it.
TEST_F(EncryptScreenTest, ASaveToARemovedFolderNamesItAndNeverMakesItAgain) {
    const QString removed = root.filePath(QStringLiteral("unplugged/STICK"));
    select({location("Documents"), removed});
    fill(words(12), goodPassword, goodPassword);
    pressAndWait();
    EXPECT_EQ(app.floatingMessage(),
              QStringLiteral("Seed saved, but not to: STICK. Check that this drive is connected."));
    ASSERT_EQ(app.nav.details.size(), 1);
    // The parent is checked, not just the folder itself, since creating the path would have left
    // "unplugged" behind too.
    EXPECT_FALSE(QFileInfo::exists(root.filePath(QStringLiteral("unplugged"))));
}

TEST_F(EncryptScreenTest, AFailedSaveStaysOnTheFilledForm) {
    select({unavailable()});
    fill(words(12), goodPassword, goodPassword);
    const int changes = packetsChanged().value();
    pressAndWait();
    EXPECT_EQ(app.floatingMessage(), translate(QStringLiteral("encrypt_save_error")));
    EXPECT_TRUE(app.nav.details.isEmpty());
    EXPECT_FALSE(screen->isBusy());
    EXPECT_TRUE(app.find(QStringLiteral("encryptButton"))->isEnabled());
    // The form keeps its contents after a failure, so the user can mend the storage and press
    // again without retyping the seed.
    EXPECT_EQ(field("confirmField")->text(), goodPassword);
    EXPECT_EQ(packetsChanged().value(), changes);
}

TEST_F(EncryptScreenTest, EnterInTheConfirmationEncryptsAndTheBusyLineShows) {
    select({location("usb")});
    fill(words(12), goodPassword, goodPassword);
    QTest::keyClick(field("confirmField")->lineEdit(), Qt::Key_Return);
    // These checks come straight after the key press, before the event loop turns: the busy state
    // has to be set at once, or a second press could start another encryption.
    EXPECT_TRUE(screen->isBusy());
    EXPECT_TRUE(app.shows(QStringLiteral("encryptLoading")));
    EXPECT_FALSE(app.find(QStringLiteral("encryptButton"))->isEnabled());
    // Waiting for the result lets the encryption finish while the screen and the temporary folder
    // still exist.
    ASSERT_TRUE(app.waitFor([&] { return !app.nav.details.isEmpty(); }));
}

TEST_F(EncryptScreenTest, ClosingEmptiesTheSensitiveFieldsButNotTheLabel) {
    const char* names[] = {"seedField", "passwordField", "confirmField", "labelField"};
    QStringList lastTexts(4);
    // The fields are destroyed with the screen, so their final contents can't be read afterwards.
    // Each handler keeps the last text its field announced, and an empty one shows that the field
    // was cleared before it went.
    for (int i = 0; i < 4; ++i)
        QObject::connect(field(names[i]), &TextField::textChanged,
                         [&lastTexts, i](const QString& now) { lastTexts[i] = now; });
    fill(words(12), goodPassword, goodPassword, QStringLiteral("Label"));
    app.click(QStringLiteral("topBarBack"));
    app.settle();
    EXPECT_EQ(app.nav.closed.size(), 1);
    EXPECT_FALSE(app.screen);
    EXPECT_EQ(lastTexts, (QStringList{QString(), QString(), QString(), QStringLiteral("Label")}));
}
// The lock covers the window but not the accessibility bus: what it hides must be gone.
TEST_F(EncryptScreenTest, LockingEmptiesTheSeedAndBothPasswordsButNotTheLabel) {
    fill(words(12), goodPassword, goodPassword, QStringLiteral("Label"));
    lockedNotifier().set(true);
    // The locked state is shared by the whole process, so it is reset on every way out or the next
    // test would start locked.
    const auto unlock = qScopeGuard([] { lockedNotifier().set(false); });
    for (const char* name : {"seedField", "passwordField", "confirmField"})
        EXPECT_TRUE(field(name)->text().isEmpty()) << name;
    EXPECT_EQ(field("labelField")->text(), QStringLiteral("Label"));
}

// Ctrl+C in the seed field copies through the secret clipboard, never as plain text.
TEST_F(EncryptScreenTest, CopyingFromTheSeedFieldGoesToTheSecretClipboard) {
    // Emptying the system clipboard first means that any text found there at the end came from
    // this copy. The harness has its own clipboard object, where the secret copy is expected with
    // its secret mark.
    QGuiApplication::clipboard()->clear();
    fill(words(12), goodPassword, goodPassword);
    QWidget* seed = field("seedField")->editor();
    QTest::keyClick(seed, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(seed, Qt::Key_C, Qt::ControlModifier);
    EXPECT_EQ(app.clipboard->text, words(12));
    EXPECT_TRUE(app.clipboard->lastWasSecret);
    EXPECT_TRUE(QGuiApplication::clipboard()->text().isEmpty());
}
} // namespace
