// The wallet fingerprint on the encrypt screen, with its BIP39 passphrase, and on a reveal.
#include "lock/auto_lock.h"
#include "settings/preferences.h"
#include "tests/support/screen_task_gate.h"
#include "tests/workflows/screen_harness.h"
#include "ui/notice_box.h"
#include "ui/password_field.h"
#include "vault/packet_cipher.h"
#include "vault/wallet_fingerprint.h"
#include "workflows/ui/decrypt_screen.h"
#include "workflows/ui/encrypt_screen.h"
#include "workflows/ui/fingerprint_line.h"

#include <QDirIterator>
#include <QFile>
#include <QTemporaryDir>

#include <optional>

namespace {
// The phrase starts with "abandon " eleven times, eight characters each, so `left(40)` gives five
// whole words and `mid(8)` drops exactly the first one.
const QString abandonAbout = QStringLiteral("abandon ").repeated(11) + QStringLiteral("about");
const QString legalWinner =
    QStringLiteral("legal winner thank year wave sausage worth useful legal winner thank yellow");
const QString trezor = QStringLiteral("TREZOR");

// Expected texts go through the same translation key as the fingerprint line, so the checks don't
// depend on its wording.
QString lineFor(const QString& fingerprint) {
    return translate(QStringLiteral("fingerprint_line"),
                     {{QStringLiteral("fingerprint"), fingerprint}});
}

class FingerprintScreenTest : public ::testing::Test {
protected:
    ScreenHarness app;

    FingerprintLine* line() { return app.find<FingerprintLine>(QStringLiteral("fingerprintLine")); }
    // The line as shown, or nothing while it is hidden.
    std::optional<QString> shown() {
        // Visibility is asked first, so text left over in a hidden notice counts as nothing shown.
        if (!line()->isVisible())
            return std::nullopt;
        return app.find<NoticeBox>(QStringLiteral("walletFingerprint"))->text();
    }
    TextField* field(const char* name) { return app.find<TextField>(QString::fromLatin1(name)); }
    // Settles after the edit, so the answer for the new text is in before the caller checks. Tests
    // that need two edits in a row call `setText` on the field instead.
    void type(const char* name, const QString& text) {
        field(name)->setText(text);
        app.settle();
    }
    void openEncrypt() { app.open<EncryptScreen>(EncryptOptions{1000, systemUtcNow}); }
    // Seals the phrase with 1000 iterations to stay fast, then opens it through the decrypt
    // screen. The ASSERT macros return without a value, so this has to stay a void function, and a
    // failure here ends the helper but not the test that called it.
    void reveal(const QString& mnemonic) {
        const SeedPacket packet = encryptSeedNow(mnemonic, QStringLiteral("right password"),
                                                 QStringLiteral("label"), {1000, systemUtcNow});
        auto* screen = app.open<DecryptScreen>(std::optional<SeedPacket>(packet));
        app.settle();
        type("decryptPassword", QStringLiteral("right password"));
        screen->decrypt();
        ASSERT_TRUE(app.waitFor([&] { return !screen->isBusy(); }));
        app.settle();
        ASSERT_TRUE(app.shows(QStringLiteral("revealPanel")));
    }
};

TEST_F(FingerprintScreenTest, TheEncryptScreenShowsTheFingerprintOfAValidPhraseAndPassphrase) {
    openEncrypt();
    // The steps share one screen, so their order matters: each starts from the text the one before
    // left behind. The passphrase typed in the fourth step is still in its field when the fifth
    // changes the words, whose expected value is computed from the lowercase phrase although
    // capitals are typed.
    const struct {
        const char* name;
        QString seed;
        QString passphrase; // typed while the line shows
        std::optional<QString> line;
    } steps[] = {
        {"nothing typed", QString(), QString(), std::nullopt},
        {"words still missing", abandonAbout.left(40), QString(), std::nullopt},
        {"valid", abandonAbout, QString(), lineFor(QStringLiteral("73c5da0a"))},
        {"with a passphrase", abandonAbout, trezor, lineFor(QStringLiteral("b4e3f5ed"))},
        {"another phrase in capitals, the passphrase kept", legalWinner.toUpper(), trezor,
         lineFor(*walletFingerprint(legalWinner, trezor))},
        {"checksum wrong",
         QString(legalWinner).replace(QStringLiteral("yellow"), QStringLiteral("zoo")), trezor,
         std::nullopt},
    };
    for (const auto& step : steps) {
        type("seedField", step.seed);
        // The passphrase is typed only once the words have brought up the line. With the
        // passphrase step, the line first stands for the bare phrase (73c5da0a) and must then
        // change to b4e3f5ed. The last step hides the line, so nothing is typed there.
        if (line()->isVisible())
            type("bip39PassphraseField", step.passphrase);
        EXPECT_EQ(shown(), step.line) << step.name;
        // The displayed text and the stored fingerprint are separate state: a hidden line must not
        // keep a value behind it.
        EXPECT_EQ(line()->fingerprint().has_value(), step.line.has_value()) << step.name;
    }
    EXPECT_TRUE(field("bip39PassphraseField")->isSecret());
}

// The passphrase serves the fingerprint alone: the packet seals the words only, and neither the
// files written nor the secure store hold the passphrase.
TEST_F(FingerprintScreenTest, ThePassphraseIsNeitherSealedNorStored) {
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    writePref(*app.prefs, prefs::storageSelectedPaths, QStringList{folder.path()});
    auto* screen = app.open<EncryptScreen>(EncryptOptions{1000, systemUtcNow});
    // Unlike the words, the password and the folder's path, this text occurs nowhere else in the
    // test, so finding it in a file or an entry means the passphrase got there.
    const QString passphrase = QStringLiteral("only-for-the-fingerprint");
    type("seedField", abandonAbout);
    type("bip39PassphraseField", passphrase);
    // Makes sure the phrase and passphrase had produced a fingerprint before saving; otherwise the
    // searches below would prove little.
    ASSERT_TRUE(line()->fingerprint());
    type("passwordField", QStringLiteral("right password"));
    type("confirmField", QStringLiteral("right password"));
    screen->encryptAndSave();
    // `app.screen` is tested first: once the harness has no screen, the raw pointer may dangle and
    // `isBusy()` must not be called through it.
    ASSERT_TRUE(app.waitFor([&] { return !app.screen || !screen->isBusy(); }));
    app.settle();

    ASSERT_EQ(app.nav.details.size(), 1);
    EXPECT_EQ(decryptPacketNow(app.nav.details.first().packet, QStringLiteral("right password")),
              abandonAbout);
    // Hidden files and subfolders are searched too, as a plain listing of the top folder would
    // pass over them.
    QDirIterator files(folder.path(), QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    // Counts the files read, since the loop would pass without checking anything if the folder
    // were empty.
    int read = 0;
    while (files.hasNext()) {
        QFile file(files.next());
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        EXPECT_FALSE(file.readAll().contains(passphrase.toUtf8())) << file.fileName().toStdString();
        ++read;
    }
    EXPECT_GT(read, 0) << "the packet file was written";
    for (const QString& value : app.secrets->entries)
        EXPECT_FALSE(value.contains(passphrase));
}

// An answer for words that changed while it was computed is not shown: the line follows the
// words in the field, never a phrase that was there before.
TEST_F(FingerprintScreenTest, AnAnswerForWordsNoLongerInTheFieldIsDropped) {
    openEncrypt();
    {
        // Both edits happen during the gate's lifetime, and the closing brace ends it before
        // `settle()` runs. Using `type()` here would settle between the edits and let the first
        // answer arrive in time.
        ScreenTaskGate gate;
        field("seedField")->setText(abandonAbout);
        field("seedField")->setText(abandonAbout.left(40));
    }
    app.settle();
    EXPECT_EQ(shown(), std::nullopt);
    {
        ScreenTaskGate gate;
        field("seedField")->setText(abandonAbout);
        // Here both texts are valid phrases, so a late first answer would show a believable but
        // wrong fingerprint, 73c5da0a, instead of hiding or showing the line by mistake.
        field("seedField")->setText(legalWinner);
    }
    app.settle();
    EXPECT_EQ(shown(), lineFor(*walletFingerprint(legalWinner, QString())));
}

// The passphrase is a secret field: the lock empties it with the seed, and the line goes.
TEST_F(FingerprintScreenTest, TheLockEmptiesThePassphraseAndHidesTheLine) {
    openEncrypt();
    type("seedField", abandonAbout);
    type("bip39PassphraseField", trezor);
    ASSERT_EQ(shown(), lineFor(QStringLiteral("b4e3f5ed")));
    // Settling happens while the lock is on, so its effects land first. It is lifted before the
    // checks, which therefore see what remains after unlocking.
    lockedNotifier().set(true);
    app.settle();
    lockedNotifier().set(false);
    EXPECT_TRUE(field("bip39PassphraseField")->text().isEmpty());
    EXPECT_EQ(shown(), std::nullopt);
}

TEST_F(FingerprintScreenTest, ARevealShowsTheFingerprintOfABip39PhraseWithoutAskingAPassphrase) {
    // The sealed text begins with a capital and has two spaces after the first word, yet must give
    // the same 73c5da0a as the plain spelling.
    reveal(QStringLiteral("Abandon  ") + abandonAbout.mid(8));
    EXPECT_EQ(shown(), lineFor(QStringLiteral("73c5da0a")));
    // The lookup gives null for a name that isn't on the screen, which is what is wanted here.
    EXPECT_FALSE(field("bip39PassphraseField"));
    EXPECT_TRUE(app.shows(QStringLiteral("fingerprintPassphraseNote")));
    // Closing the reveal leaves the line object in place, so its value has to be dropped
    // explicitly.
    app.click(QStringLiteral("closeReveal"));
    app.settle();
    EXPECT_FALSE(line()->fingerprint());
}

TEST_F(FingerprintScreenTest, ARevealedPhraseThatIsNoBip39PhraseHasNoFingerprint) {
    // Any text can be sealed and revealed; `reveal()` still expects the panel, and only the
    // fingerprint is absent.
    reveal(QStringLiteral("correct horse battery staple"));
    EXPECT_EQ(shown(), std::nullopt);
}
} // namespace
