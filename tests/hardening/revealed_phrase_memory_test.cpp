#include "lock/auto_lock.h"
#include "tests/hardening/secret_needles.h"
#include "tests/workflows/screen_harness.h"
#include "ui/password_field.h"
#include "vault/packet_cipher.h"
#include "workflows/ui/decrypt_screen.h"

#include <QLineEdit>

#include <functional>

namespace {
const QString password = QStringLiteral("right password");

// How the phrase stops being shown before the screen is left (or not at all).
struct Ending {
    const char* name;
    std::function<void(ScreenHarness&)> hide;
};

void PrintTo(const Ending& ending, std::ostream* out) {
    *out << ending.name;
}

class RevealedPhraseMemoryTest : public ::testing::TestWithParam<Ending> {};

// Reveals `mnemonic` on the decrypt screen, hides it with `hide`, leaves the screen, and expects
// no copy of it left in the memory of the process, freed blocks included, but the caller's two.
void revealHideAndLeave(const QString& mnemonic, const QByteArray& mnemonicUtf8,
                        const std::function<void(ScreenHarness&)>& hide) {
    {
        ScreenHarness app;
        const SeedPacket packet =
            encryptSeedNow(mnemonic, password, QStringLiteral("label"), {1000, systemUtcNow});
        auto* screen = app.open<DecryptScreen>(std::optional<SeedPacket>(packet));
        app.settle();
        auto* field = app.find<PasswordField>(QStringLiteral("decryptPassword"));
        field->setText(password);
        QTest::keyClick(field->lineEdit(), Qt::Key_Return);
        ASSERT_TRUE(app.waitFor([&] { return !screen->isBusy(); }));
        ASSERT_TRUE(app.shows(QStringLiteral("revealPanel")));
        app.settle();      // the wallet fingerprint of a BIP39 phrase has been computed
        app.window.grab(); // the phrase has been laid out and painted
        hide(app);
        app.click(QStringLiteral("topBarBack"));
        app.settle();
        ASSERT_FALSE(app.screen);
    }
    expectNoCopies(
        {{"UTF-16 mnemonic", utf16(mnemonic)}, {"UTF-8 mnemonic", mnemonicUtf8}},
        {AddressRange::of(mnemonicUtf8.constData(), mnemonicUtf8.size()), heldBy(mnemonic)});
}

// Once the phrase is hidden and the decrypt screen gone, no copy of the mnemonic is left: the
// worker's answer, the screen and the panel hand it on without sharing it, and the painted view
// wipes the only buffers that held it.
TEST_P(RevealedPhraseMemoryTest, NoCopyOfTheMnemonicOutlivesTheScreen) {
    const QByteArray mnemonicUtf8 = uniqueSecret("abandon ability able about above absent absorb");
    revealHideAndLeave(QString::fromUtf8(mnemonicUtf8), mnemonicUtf8, GetParam().hide);
}

// A BIP39 phrase also goes to the worker that computes its wallet fingerprint, which wipes its
// own copy.
TEST_P(RevealedPhraseMemoryTest, NoCopyOfABip39PhraseOutlivesItsFingerprint) {
    const QString mnemonic = uniqueBip39Phrase();
    revealHideAndLeave(mnemonic, mnemonic.toUtf8(), GetParam().hide);
}

INSTANTIATE_TEST_SUITE_P(
    DecryptScreen, RevealedPhraseMemoryTest,
    ::testing::Values(
        Ending{"Close", [](ScreenHarness& app) { app.click(QStringLiteral("closeReveal")); }},
        Ending{"CountdownEnd", [](ScreenHarness& app) { app.clock.advanceSeconds(60); }},
        Ending{"AppLock",
               [](ScreenHarness&) {
                   lockedNotifier().set(true);
                   lockedNotifier().set(false);
               }},
        Ending{"LeavingWhileShown", [](ScreenHarness&) {}}),
    [](const ::testing::TestParamInfo<Ending>& info) { return std::string(info.param.name); });
} // namespace
