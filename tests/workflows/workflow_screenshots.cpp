// Renders the encrypt and decrypt screens in their main states into PNG files, in the light and
// dark palettes (the seed field's word checks, the wallet fingerprint and the decrypt screen's
// ways in also in the pro one), for the documentation:
// quillmark_workflow_screenshots <output folder> [fr|es ...]
// Each shot gives <screen>_<state>_<palette>_<language>.png.
#include "settings/preferences.h"
#include "tests/fakes/fake_file_drop.h"
#include "tests/support/dialog_shot.h"
#include "tests/support/qr_sheet_images.h"
#include "tests/support/screen_task_gate.h"
#include "tests/support/screenshot_run.h"
#include "tests/workflows/screen_harness.h"
#include "ui/confirm_dialog.h"
#include "ui/fonts.h"
#include "ui/palette.h"
#include "ui/style_sheet.h"
#include "ui/text_field.h"
#include "ui/theme_state.h"
#include "vault/packet_cipher.h"
#include "workflows/ui/decrypt_screen.h"
#include "workflows/ui/encrypt_screen.h"
#include "workflows/ui/password_rehearsal_screen.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <cstdio>
#include <functional>
#include <limits>
#include <optional>

namespace {
const QString mnemonic = QStringLiteral(
    "abandon ability able about above absent absorb abstract absurd abuse access accident");
const QString password = QStringLiteral("correct horse 9");
// A BIP39 phrase, whose wallet fingerprint the screens show.
const QString walletPhrase = QStringLiteral("abandon abandon abandon abandon abandon abandon "
                                            "abandon abandon abandon abandon abandon about");

SeedPacket samplePacket(const QString& phrase = mnemonic) {
    EncryptOptions quick;
    quick.iterations = 1000;
    SeedPacket packet = encryptSeedNow(phrase, password, QStringLiteral("Ledger Nano X"), quick);
    packet.kdfIterations = 600000; // shown on the card; these shots never decrypt with it
    return packet;
}

// Looks the field up by its object name, so renaming a field in a screen means changing the names
// passed from the shots too.
void fill(ScreenHarness& app, const char* name, const QString& text) {
    app.find<TextField>(QString::fromLatin1(name))->setText(text);
}

// Makes one full attempt and returns only when the screen is idle again, so calls in a loop count
// as separate attempts and never overlap.
void tryPassword(ScreenHarness& app, DecryptScreen* screen, const QString& text) {
    fill(app, "decryptPassword", text);
    screen->decrypt();
    app.waitFor([&] { return !screen->isBusy(); });
}

// A photo of the sheets of `packets` in `folder`, for the decrypt screen to read when dropped.
QString sheetPhoto(const QString& folder, const QList<SeedPacket>& packets) {
    QStringList texts;
    for (const SeedPacket& packet : packets)
        texts << packetJsonText(packet);
    // The name can stay fixed because render() gives each shot a temporary folder of its own.
    const QString path = folder + QStringLiteral("/sheet.png");
    QFile file(path);
    if (file.open(QIODevice::WriteOnly))
        file.write(qrPagePng(texts));
    return path;
}

// Opens the decrypt screen with a file drop to receive the photo.
std::shared_ptr<FakeFileDrop> decryptWithDrop(ScreenHarness& app) {
    auto drop = std::make_shared<FakeFileDrop>();
    // Registered before the screen opens, so the fake is already in place when the screen looks
    // for a drop target.
    services().add<FileDropTarget>(drop);
    app.open<DecryptScreen>(std::optional<SeedPacket>());
    return drop;
}

// The encrypt screen at the real cost with the seed, a label and `password` in both fields,
// scrolled down to the meter.
EncryptScreen* meterShot(ScreenHarness& app, const QString& password) {
    auto* screen = app.open<EncryptScreen>(EncryptOptions{});
    fill(app, "seedField", mnemonic);
    fill(app, "labelField", QStringLiteral("Ledger Nano X"));
    fill(app, "passwordField", password);
    fill(app, "confirmField", password);
    app.find<TextField>(QStringLiteral("confirmField"))->setFocus();
    return screen;
}

std::function<void(ScreenHarness&, const QString&)> meterAt(const QString& password) {
    return [password](ScreenHarness& app, const QString&) { meterShot(app, password); };
}

// The phrase of `packet` shown, twelve seconds into its countdown.
void reveal(ScreenHarness& app, SeedPacket packet) {
    packet.kdfIterations = 1000;
    auto* screen = app.open<DecryptScreen>(std::optional<SeedPacket>(packet));
    app.settle();
    tryPassword(app, screen, password);
    app.clock.advanceSeconds(12);
}

// One picture to take. `prepare` brings a fresh harness to the wanted state; both the harness and
// the folder last only for that one render() call.
struct Shot {
    const char* name;
    std::function<void(ScreenHarness&, const QString& folder)> prepare;
    bool everyPalette = false; // light and dark only, unless the pro palette is asked too
    bool whileWorking = false; // taken while the screen's task waits, before it is answered
};

const Shot shots[] = {
    {"encrypt_empty",
     [](ScreenHarness& app, const QString&) { app.open<EncryptScreen>(EncryptOptions{}); }},
    {"encrypt_errors",
     [](ScreenHarness& app, const QString&) {
         auto* screen = app.open<EncryptScreen>(EncryptOptions{});
         // Eleven words instead of twelve, the last one misspelt; below, a seven-letter password
         // and a confirmation that differs from it. One submit then meets several errors at once.
         fill(app, "seedField",
              QStringLiteral("abandon ability able about above absent absorb "
                             "abstract absurd abuse zebrra"));
         fill(app, "passwordField", QStringLiteral("passwor"));
         fill(app, "confirmField", QStringLiteral("password"));
         screen->encryptAndSave();
     }},
    {"encrypt_checksum",
     [](ScreenHarness& app, const QString&) {
         app.open<EncryptScreen>(EncryptOptions{});
         // The last word swapped for another list word: every word listed, the checksum wrong.
         fill(app, "seedField",
              QString(mnemonic).replace(QStringLiteral("accident"), QStringLiteral("acid")));
     },
     true},
    {"encrypt_typos",
     [](ScreenHarness& app, const QString&) {
         app.open<EncryptScreen>(EncryptOptions{});
         // Twelve words, so the length is right, with three misspelt: "abilty", "abov" and
         // "acess".
         fill(app, "seedField",
              QStringLiteral("abandon abilty able about abov absent absorb abstract absurd "
                             "abuse acess accident"));
     },
     true},
    // A valid phrase: its wallet fingerprint and the optional BIP39 passphrase.
    {"encrypt_fingerprint",
     [](ScreenHarness& app, const QString&) {
         app.open<EncryptScreen>(EncryptOptions{});
         fill(app, "seedField", walletPhrase);
     },
     true},
    {"encrypt_busy",
     [](ScreenHarness& app, const QString& folder) {
         // The shot's own folder is stored as the save location before the screen opens, so the
         // form is complete and encryptAndSave() gets as far as the derivation.
         writePref(*app.prefs, prefs::storageSelectedPaths, QStringList{folder});
         // A derivation that never ends while the shot is taken; closing the screen stops it.
         auto* screen =
             app.open<EncryptScreen>(EncryptOptions{std::numeric_limits<int>::max(), systemUtcNow});
         fill(app, "seedField", mnemonic);
         fill(app, "labelField", QStringLiteral("Ledger Nano X"));
         fill(app, "passwordField", password);
         fill(app, "confirmField", password);
         screen->encryptAndSave();
     }},
    {"encrypt_meter_too_short", meterAt(QStringLiteral("Aa1!x")), true},
    {"encrypt_meter_very_weak", meterAt(QStringLiteral("Password12345!")), true},
    {"encrypt_meter_weak", meterAt(QStringLiteral("correct horse 9")), true},
    {"encrypt_meter_medium", meterAt(QStringLiteral("orbit kettle sandal")), true},
    {"encrypt_meter_strong", meterAt(QStringLiteral("Tortue-Velo-1987")), true},
    {"encrypt_meter_very_strong", meterAt(QStringLiteral("orbit kettle sandal lantern 9")), true},
    {"encrypt_weak_dialog",
     [](ScreenHarness& app, const QString& folder) {
         writePref(*app.prefs, prefs::storageSelectedPaths, QStringList{folder});
         setDialogAnswerer({}); // the question stays on screen
         auto* screen = meterShot(app, QStringLiteral("Summer2026!!"));
         screen->encryptAndSave();
     },
     true},
    {"encrypt_passphrase",
     [](ScreenHarness& app, const QString&) {
         meterShot(app, QString());
         app.click(QStringLiteral("suggestPassphraseButton"));
     },
     true},
    {"decrypt_paste",
     [](ScreenHarness& app, const QString&) {
         app.open<DecryptScreen>(std::optional<SeedPacket>());
         fill(app, "pasteField", packetJsonText(samplePacket()));
     },
     true},
    {"decrypt_scan_reading",
     [](ScreenHarness& app, const QString& folder) {
         decryptWithDrop(app)->drop({sheetPhoto(folder, {samplePacket()})});
     },
     true, true},
    {"decrypt_scan_found",
     [](ScreenHarness& app, const QString& folder) {
         decryptWithDrop(app)->drop({sheetPhoto(folder, {samplePacket()})});
         app.settle(); // the photo is read, then the packet's guard
     },
     true},
    {"decrypt_scan_nothing_found",
     [](ScreenHarness& app, const QString& folder) {
         decryptWithDrop(app)->drop({sheetPhoto(folder, {})});
     },
     true},
    {"decrypt_scan_choice",
     [](ScreenHarness& app, const QString& folder) {
         SeedPacket trezor = samplePacket();
         trezor.label = QStringLiteral("Trezor Model T");
         trezor.id = QStringLiteral("2b9d4c11-8f7e-4a55-9c1d-5e2f7a9b3c60");
         decryptWithDrop(app)->drop({sheetPhoto(folder, {samplePacket(), trezor})});
     },
     true},
    {"decrypt_attempts",
     [](ScreenHarness& app, const QString&) {
         auto* screen = app.open<DecryptScreen>(std::optional<SeedPacket>(samplePacket()));
         app.settle();
         for (int i = 0; i < 3; ++i)
             tryPassword(app, screen, QStringLiteral("wrong password"));
     }},
    {"decrypt_locked",
     [](ScreenHarness& app, const QString&) {
         const SeedPacket packet = samplePacket();
         app.secrets->entries.insert(QStringLiteral("bf_lock_until_") + packet.id,
                                     QString::number(app.clock.nowMs() + 30000));
         app.open<DecryptScreen>(std::optional<SeedPacket>(packet));
         app.settle();
     }},
    {"decrypt_revealed", [](ScreenHarness& app, const QString&) { reveal(app, samplePacket()); }},
    {"decrypt_revealed_fingerprint",
     [](ScreenHarness& app, const QString&) { reveal(app, samplePacket(walletPhrase)); }, true},
    {"rehearsal_asking",
     [](ScreenHarness& app, const QString&) {
         app.open<PasswordRehearsalScreen>(samplePacket());
         app.settle();
         fill(app, "rehearsalPassword", password);
     }},
    {"rehearsal_wrong",
     [](ScreenHarness& app, const QString&) {
         SeedPacket packet = samplePacket();
         packet.kdfIterations = 1000;
         auto* screen = app.open<PasswordRehearsalScreen>(packet);
         app.settle();
         fill(app, "rehearsalPassword", QStringLiteral("wrong password"));
         screen->check();
         app.waitFor([&] { return !screen->isBusy(); });
     }},
    {"rehearsal_passed",
     [](ScreenHarness& app, const QString&) {
         SeedPacket packet = samplePacket();
         packet.kdfIterations = 1000;
         auto* screen = app.open<PasswordRehearsalScreen>(packet);
         app.settle();
         fill(app, "rehearsalPassword", password);
         screen->check();
         app.waitFor([&] { return !screen->isBusy(); });
     }},
};

void render(const Shot& shot, const QString& language, const ScreenshotPalette& palette,
            const QString& path) {
    QTemporaryDir folder;
    ScreenHarness app;
    setLanguage(language);
    languageNotifier().set(language);
    darkModeNotifier().set(palette.dark);
    proThemeNotifier().set(palette.pro);
    applyPalette(activePalette());
    app.window.resize(1200, 1000);
    std::optional<ScreenTaskGate> gate;
    if (shot.whileWorking)
        gate.emplace();
    shot.prepare(app, folder.path());
    if (!gate)
        app.settle();
    QTest::qWait(400); // the step indicator's animation
    // Under a dialog, the screen alone: the window holds the dialog's dimming layer too.
    QWidget* shown =
        app.screen && app.window.findChild<ConfirmDialog*>() ? app.screen.data() : &app.window;
    if (!grabWithDialog(shown).save(path))
        std::fprintf(stderr, "could not write %s\n", qPrintable(path));
}
} // namespace

int main(int argc, char* argv[]) {
    QApplication application(argc, argv);
    loadBundledFonts();
    const ScreenshotRun run(argc, argv);
    // The pro palette takes only the shots marked everyPalette. With sixteen shots, seven of them
    // marked, a light, a dark and a pro palette give 16 + 16 + 7 = 39 pictures for each language.
    for (const QString& language : run.languages)
        for (const ScreenshotPalette& palette : screenshotPalettes)
            for (const Shot& shot : shots)
                if (!palette.pro || shot.everyPalette)
                    render(shot, language, palette,
                           run.path(QString::fromLatin1(shot.name), palette.name, language));
    return 0;
}
