/*
 * Takes the encrypt and decrypt screens through pasted, typed, corrected and abandoned input, then
 * searches the process memory for leftovers of the password. Each ScreenPath is one test
 * parameter: its function gets a live harness, fresh secrets and a temporary folder, and leave()
 * then closes whatever screen is still open. The scan runs once the harness is destroyed but while
 * the Secrets object still lives, so that its own two password buffers can be excluded by address.
 * The phrase passes through the screens too, but it is not searched for.
 */
#include "settings/preferences.h"
#include "tests/hardening/secret_needles.h"
#include "tests/workflows/screen_harness.h"
#include "ui/choice_chips.h"
#include "ui/password_field.h"
#include "ui/text_field.h"
#include "vault/packet_cipher.h"
#include "workflows/ui/decrypt_screen.h"
#include "workflows/ui/encrypt_screen.h"

#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTemporaryDir>

#include <functional>

namespace {
const EncryptOptions quick{1000, systemUtcNow};

// The secrets of one run: the phrase and the password, and the phrase as first typed, with a
// typo that a hint then mends.
struct Secrets {
    // Eleven words, then 24 random hex digits as the twelfth. Members are initialised in order of
    // declaration, so mnemonic must stay before misspelt, and passwordUtf8 before password.
    QString mnemonic = QString::fromUtf8(uniqueSecret(
        "abandon ability able about above absent absorb abstract absurd abuse access"));
    // expectNoCopies drops the first 8 bytes of each needle. In UTF-8 that is exactly "password",
    // leaving the space and the 24 random digits; in UTF-16 it is only "pass".
    QByteArray passwordUtf8 = uniqueSecret("password");
    QString password = QString::fromUtf8(passwordUtf8);
    QString misspelt =
        QString(mnemonic).replace(QStringLiteral("ability"), QStringLiteral("abilty"));
};

// One way through a screen, which ends by leaving it.
struct ScreenPath {
    const char* name;
    std::function<void(ScreenHarness&, const Secrets&, const QString& folder)> run;
};

// GoogleTest finds this overload by argument-dependent lookup and prints the name where it would
// otherwise dump the parameter's bytes.
void PrintTo(const ScreenPath& path, std::ostream* out) {
    *out << path.name;
}

template <class Field = TextField> Field* field(ScreenHarness& app, const char* name) {
    return app.find<Field>(QString::fromLatin1(name));
}

void leave(ScreenHarness& app) {
    // The screen may already be gone when a path returns, and then there is no back button to
    // click.
    if (app.screen)
        app.click(QStringLiteral("topBarBack"));
    app.settle();
    ASSERT_FALSE(app.screen);
}

void typePasswords(ScreenHarness& app, const Secrets& secrets) {
    // One key event per character makes the field build its text step by step, unlike setText,
    // which hands it over whole.
    for (const char* name : {"passwordField", "confirmField"})
        QTest::keyClicks(field(app, name)->lineEdit(), secrets.password);
}

EncryptScreen* openEncrypt(ScreenHarness& app, const QString& folder) {
    writePref(*app.prefs, prefs::storageSelectedPaths, QStringList{folder});
    return app.open<EncryptScreen>(quick);
}

void encryptAndWait(ScreenHarness& app, EncryptScreen* screen) {
    screen->encryptAndSave();
    // The opened details are the sign that the packet is done. A failed assertion returns from
    // this helper only, so the path and leave() still run.
    ASSERT_TRUE(app.waitFor([&] { return !app.nav.details.isEmpty(); }));
    app.settle();
}

class ScreenSecretsMemoryTest : public ::testing::TestWithParam<ScreenPath> {};

// After the screen is left, the password is in no buffer of the process other than the test's
// own, freed blocks included: the workers get copies of their own, which they wipe, and the
// fields overwrite their own text when they empty themselves.
TEST_P(ScreenSecretsMemoryTest, NoCopyOfThePasswordOutlivesTheScreen) {
    // Declared outside the block so that its buffers keep their addresses until the scan.
    const Secrets secrets;
    {
        // Declared before the harness, so it is destroyed after it and the folder exists for as
        // long as the screen does.
        QTemporaryDir folder;
        ScreenHarness app;
        GetParam().run(app, secrets, folder.path());
        leave(app);
    }
    expectNoCopies(
        {{"UTF-16 password", utf16(secrets.password)}, {"UTF-8 password", secrets.passwordUtf8}},
        {AddressRange::of(secrets.passwordUtf8.constData(), secrets.passwordUtf8.size()),
         heldBy(secrets.password)});
}

INSTANTIATE_TEST_SUITE_P(
    Screens, ScreenSecretsMemoryTest,
    ::testing::Values(
        ScreenPath{"EncryptPasted",
                   [](ScreenHarness& app, const Secrets& secrets, const QString& folder) {
                       EncryptScreen* screen = openEncrypt(app, folder);
                       field(app, "seedField")->setText(secrets.mnemonic);
                       for (const char* name : {"passwordField", "confirmField"})
                           field(app, name)->setText(secrets.password);
                       encryptAndWait(app, screen);
                   }},
        ScreenPath{"EncryptTyped",
                   [](ScreenHarness& app, const Secrets& secrets, const QString& folder) {
                       EncryptScreen* screen = openEncrypt(app, folder);
                       QTest::keyClicks(field(app, "seedField")->textEdit(), secrets.mnemonic);
                       typePasswords(app, secrets);
                       encryptAndWait(app, screen);
                   }},
        ScreenPath{"EncryptTypoHintClicked",
                   [](ScreenHarness& app, const Secrets& secrets, const QString& folder) {
                       EncryptScreen* screen = openEncrypt(app, folder);
                       field(app, "seedField")->setText(secrets.misspelt);
                       // The hint is looked up only after pending work has run on the misspelt
                       // text.
                       app.settle();
                       auto* hint = app.find<ChoiceChips>(QStringLiteral("typoChoices0"));
                       ASSERT_TRUE(hint && hint->isVisible());
                       ASSERT_EQ(hint->chip(0)->text(), QStringLiteral("ability"));
                       QTest::mouseClick(hint->chip(0), Qt::LeftButton);
                       app.settle();
                       // Proves that the click replaced "abilty" in place and left the other words
                       // and the digits untouched.
                       ASSERT_EQ(field(app, "seedField")->text(), secrets.mnemonic);
                       typePasswords(app, secrets);
                       encryptAndWait(app, screen);
                   }},
        ScreenPath{"EncryptLeftUnsent",
                   [](ScreenHarness& app, const Secrets& secrets, const QString& folder) {
                       // Nothing is submitted here, so both password fields are still filled when
                       // leave() clicks back.
                       openEncrypt(app, folder);
                       QTest::keyClicks(field(app, "seedField")->textEdit(), secrets.mnemonic);
                       typePasswords(app, secrets);
                       app.settle();
                   }},
        ScreenPath{"DecryptPasswordTyped",
                   [](ScreenHarness& app, const Secrets& secrets, const QString&) {
                       // The packet is made directly, without the encrypt screen, and nothing is
                       // saved, hence the unused folder.
                       const SeedPacket packet = encryptSeedNow(secrets.mnemonic, secrets.password,
                                                                QStringLiteral("label"), quick);
                       auto* screen = app.open<DecryptScreen>(std::optional<SeedPacket>(packet));
                       app.settle();
                       QLineEdit* password = field(app, "decryptPassword")->lineEdit();
                       QTest::keyClicks(password, secrets.password);
                       QTest::keyClick(password, Qt::Key_Return);
                       ASSERT_TRUE(app.waitFor([&] { return !screen->isBusy(); }));
                       ASSERT_TRUE(app.shows(QStringLiteral("revealPanel")));
                       app.click(QStringLiteral("closeReveal"));
                   }}),
    [](const ::testing::TestParamInfo<ScreenPath>& info) { return std::string(info.param.name); });
} // namespace
