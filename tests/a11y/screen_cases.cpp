/*
 * Builds named app states for the accessibility tests, each described by a function that brings a
 * started app to one screen or dialog and returns the widget to walk. A test calls freshHome(),
 * then prepareServices(), and then the open function of one case. That function writes
 * preferences, PINs and packets first and starts the app afterwards, so the first load already
 * finds them. The helpers build on each other: pushed() goes through onShell(), and dialogOf()
 * clicks a button on a screen that is already open. settle() runs between steps so that background
 * work has ended before the next click or the final walk. An open function may return null when
 * the expected widget did not appear, which fails the test instead of walking the wrong screen.
 */
#include "tests/a11y/screen_cases.h"

#include "app/navigation_shell.h"
#include "app/shell_tabs.h"
#include "lock/pin_store.h"
#include "settings/preferences.h"
#include "storage/packet_store.h"
#include "storage/storage_location.h"
#include "tests/fakes/fake_connectivity_monitor.h"
#include "tests/fakes/fake_file_picker.h"
#include "tests/fakes/memory_clipboard.h"
#include "tests/support/qr_sheet_images.h"
#include "ui/confirm_dialog.h"
#include "ui/navigator.h"
#include "ui/password_field.h"
#include "ui/screen_task.h"
#include "ui/text_field.h"
#include "vault/packet_cipher.h"

#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <memory>

namespace {
// Every packet made here is encrypted with this password, and revealed() types it to decrypt the
// stored one.
const QString password = QStringLiteral("correct horse battery");

// Lets the screen's store and scan jobs come back, and the work their answers start.
void settle(AppHarness& app) {
    // One round is not enough: handling an answer can start another job, which the next round then
    // waits for. Deferred deletions are sent explicitly because processEvents() does not deliver
    // them, and a replaced widget would otherwise still be found in the tree.
    for (int round = 0; round < 3; ++round) {
        app.waitFor([] { return screenTasksIdle(); });
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QApplication::processEvents();
    }
}

// Encrypted once, on the first call, and shared by the cases of one test process. Id, date and
// ciphertext therefore stay the same between calls, which storeConflict() and storeOtherVersion()
// rely on.
const SeedPacket& storedPacket() {
    static const SeedPacket packet = [] {
        EncryptOptions quick;
        quick.iterations = 1000; // the names do not need the real cost
        return encryptSeedNow(QStringLiteral("abandon abandon abandon abandon abandon abandon "
                                             "abandon abandon abandon abandon abandon about"),
                              password, QStringLiteral("Cold wallet"), quick);
    }();
    return packet;
}

// Another seed under the stored packet's Id, label and date, stored beside it: a conflict.
void storeConflict(AppHarness& app) {
    EncryptOptions quick;
    quick.iterations = 1000;
    SeedPacket other = encryptSeedNow(QStringLiteral("legal winner thank year wave sausage worth "
                                                     "useful legal winner thank yellow"),
                                      password, storedPacket().label, quick);
    // Id and date are overwritten after encryption, so only the encrypted content still tells this
    // packet from the stored one.
    other.id = storedPacket().id;
    other.createdUtc = storedPacket().createdUtc;
    PacketStore(*app.prefs).saveToSelectedLocations(other);
}

// The stored packet again under another label, beside it: two versions of one seed.
void storeOtherVersion(AppHarness& app) {
    // A copy, so the shared packet stays unchanged. It keeps the Id and ciphertext and differs in
    // its label alone.
    SeedPacket relabelled = storedPacket();
    relabelled.label = QStringLiteral("Old wallet");
    PacketStore(*app.prefs).saveToSelectedLocations(relabelled);
}

// An added folder whose .quillmark links elsewhere: its tile shows as unsafe.
void addLinkedFolder(AppHarness& app) {
    // homePath() follows HOME, so freshHome() must have run before or the folders would land in
    // the user's real home.
    const QString stick = QDir::homePath() + QStringLiteral("/OldStick");
    const QString elsewhere = QDir::homePath() + QStringLiteral("/elsewhere");
    QDir().mkpath(stick);
    QDir().mkpath(elsewhere);
    // The first argument is the link's target and the second is where the link is created, so the
    // stick folder must exist by now.
    QFile::link(elsewhere, packetFolderOf(stick));
    // The folder is added but not selected, so the packet that onShell() saves next still goes to
    // the documents folder alone.
    writePref(*app.prefs, prefs::storageCustomPaths, {stick});
}

// The stored packet in the documents folder only, with an empty added folder selected beside
// it: one copy missing, which the storage screen offers to write.
void storeWithACopyMissing(AppHarness& app) {
    const QString stick = QDir::homePath() + QStringLiteral("/NewStick");
    QDir().mkpath(stick);
    // Saving comes before the selection grows. At this point only the documents folder from
    // prepareServices() is selected; with the order reversed both folders would get a copy and
    // none would be missing.
    PacketStore(*app.prefs).saveToSelectedLocations(storedPacket());
    writePref(*app.prefs, prefs::storageCustomPaths, {stick});
    writePref(*app.prefs, prefs::storageSelectedPaths, {documentsFolder(), stick});
}

// With both flags set the app starts on the shell. With neither it starts on onboarding, and with
// onboardingDone alone on the PIN setup.
void finishFirstRun(AppHarness& app) {
    writePref(*app.prefs, prefs::onboardingDone, true);
    writePref(*app.prefs, prefs::lockSetupDone, true);
}

QWidget* started(AppHarness& app) {
    app.start();
    settle(app);
    return app.window.get();
}

// Packets stored by the caller stay beside the one saved here, which is how the conflict and
// version cases get their pair. Pass false for withPacket when the list must be empty or when the
// caller has placed the copies itself.
QWidget* onShell(AppHarness& app, int tab, bool withPacket = true) {
    finishFirstRun(app);
    if (withPacket)
        PacketStore(*app.prefs).saveToSelectedLocations(storedPacket());
    app.start();
    // The tab is selected before settling, so the jobs that its page starts are waited for too.
    app.find<NavigationShell>(QStringLiteral("navigationShell"))->selectTab(tab);
    settle(app);
    return app.window.get();
}

// The top-level window of the dialog that `open` shows.
template <class Dialog> QWidget* dialogOf(AppHarness& app, const char* button) {
    app.click(QString::fromLatin1(button));
    settle(app);
    auto* dialog = app.window->findChild<Dialog*>();
    // Null when no dialog of this type exists or its window is not exposed in time. Returning the
    // dialog instead of the main window is also how the language switch test recognises a dialog
    // and skips it.
    return dialog && QTest::qWaitForWindowExposed(dialog) ? dialog : nullptr;
}

// `open` runs once the shell is up and the stored packet is saved, so it may load packets from the
// store.
QWidget* pushed(AppHarness& app, const std::function<void()>& open) {
    onShell(app, shellTab::home);
    open();
    settle(app);
    return app.window.get();
}

// A photo of two sheets read on the decrypt screen: the seeds to pick from.
QWidget* scanChoice(AppHarness& app) {
    pushed(app, [] { navigator().openDecrypt(); });
    EncryptOptions quick;
    quick.iterations = 1000;
    // This packet is never saved to the store; it exists only in the photo, next to the stored
    // one.
    const SeedPacket paper =
        encryptSeedNow(QStringLiteral("legal winner thank year wave sausage "
                                      "worth useful legal winner thank yellow"),
                       password, QStringLiteral("Paper backup"), quick);
    const QString photo = QDir::home().filePath(QStringLiteral("two_sheets.png"));
    QFile file(photo);
    if (!file.open(QIODevice::WriteOnly))
        return nullptr;
    file.write(qrPagePng({packetJsonText(storedPacket()), packetJsonText(paper)}));
    // Closed before the click so that the whole picture is on disk when the scan reads it.
    file.close();
    auto picker = std::make_shared<FakeFilePicker>();
    // The answer and the fake picker are in place before the click, since the click is what asks
    // for a file.
    picker->nextAnswer = photo;
    services().add<FilePicker>(picker);
    app.click(QStringLiteral("scanFileButton"));
    settle(app);
    return app.shows(QStringLiteral("scanChoices")) ? app.window.get() : nullptr;
}

QWidget* revealed(AppHarness& app) {
    pushed(app, [] { navigator().openDecrypt(storedPacket()); });
    app.find<PasswordField>(QStringLiteral("decryptPassword"))->setText(password);
    app.click(QStringLiteral("decryptButton"));
    // Waits for the panel itself, then settles whatever work its appearance started.
    app.waitFor([&] { return app.shows(QStringLiteral("revealPanel")); });
    settle(app);
    return app.window.get();
}
} // namespace

// The tests use indexes into this list as parameters and the names as test name suffixes, so names
// must be unique and hold only letters, digits and underscores. Some names are also looked up:
// "encrypt" and "decrypt_revealed" are searched for, and the prefix "storage" skips the language
// switch test. The open functions run only when a test calls them, so building the list needs no
// running app.
const std::vector<ScreenCase>& screenCases() {
    // The shell reads its side rail first, then the page of the current tab.
    const QStringList shell{QStringLiteral("sideRail"), QStringLiteral("shellPages")};
    static const std::vector<ScreenCase> cases{
        {"onboarding", [](AppHarness& app) { return started(app); }, {}},
        {"pin_setup",
         [](AppHarness& app) {
             writePref(*app.prefs, prefs::onboardingDone, true);
             return started(app);
         },
         {}},
        {"lock",
         [](AppHarness& app) {
             finishFirstRun(app);
             writePref(*app.prefs, prefs::autoLockEnabled, true);
             // The PIN is stored before the start, together with the preference above, so the app
             // comes up locked.
             PinStore(*app.secrets, app.clock).setPin(QStringLiteral("2468"));
             return started(app);
         },
         {}},
        {"pin_setup_mismatch",
         [](AppHarness& app) {
             writePref(*app.prefs, prefs::onboardingDone, true);
             started(app);
             app.typePin(QStringLiteral("2468"));
             // The second entry differs from the first, 1357 against 2468, so the confirmation
             // fails and the start-again button appears.
             app.typePin(QStringLiteral("1357"));
             return app.shows(QStringLiteral("pinSetupStartAgain")) ? app.window.get() : nullptr;
         },
         {}},
        {"home", [](AppHarness& app) { return onShell(app, shellTab::home); }, shell},
        // With a PIN set the rail ends with the lock button.
        {"home_with_pin",
         [](AppHarness& app) {
             // Unlike the lock case, this one leaves autoLockEnabled unwritten, because it needs
             // the shell and not the lock screen.
             PinStore(*app.secrets, app.clock).setPin(QStringLiteral("2468"));
             onShell(app, shellTab::home);
             return app.shows(QStringLiteral("railLock")) ? app.window.get() : nullptr;
         },
         shell},
        {"seeds", [](AppHarness& app) { return onShell(app, shellTab::seeds); }, shell},
        {"seeds_empty", [](AppHarness& app) { return onShell(app, shellTab::seeds, false); },
         shell},
        {"seeds_conflict",
         [](AppHarness& app) {
             storeConflict(app);
             return onShell(app, shellTab::seeds);
         },
         shell},
        {"storage", [](AppHarness& app) { return onShell(app, shellTab::storage); }, shell},
        {"storage_unsafe",
         [](AppHarness& app) {
             addLinkedFolder(app);
             return onShell(app, shellTab::storage);
         },
         shell},
        {"storage_copy_missing",
         [](AppHarness& app) {
             storeWithACopyMissing(app);
             // False, because saving again here would write to both selected folders and fill the
             // gap this case is about.
             return onShell(app, shellTab::storage, false);
         },
         shell},
        {"settings", [](AppHarness& app) { return onShell(app, shellTab::settings); }, shell},
        {"settings_with_pin",
         [](AppHarness& app) {
             PinStore(*app.secrets, app.clock).setPin(QStringLiteral("2468"));
             return onShell(app, shellTab::settings);
         },
         shell},
        {"settings_pin_dialog",
         [](AppHarness& app) {
             onShell(app, shellTab::settings);
             return dialogOf<QDialog>(app, "settingsPinRow");
         },
         {}},
        {"settings_pin_current_dialog",
         [](AppHarness& app) {
             // The same row is clicked as in the case before; only the PIN stored beforehand makes
             // the dialog a different one.
             PinStore(*app.secrets, app.clock).setPin(QStringLiteral("2468"));
             onShell(app, shellTab::settings);
             return dialogOf<QDialog>(app, "settingsPinRow");
         },
         {}},
        {"settings_reset_dialog",
         [](AppHarness& app) {
             onShell(app, shellTab::settings);
             return dialogOf<ConfirmDialog>(app, "settingsBfReset");
         },
         {}},
        {"detail",
         [](AppHarness& app) {
             return pushed(app, [] { navigator().openSeedDetail(storedPacket(), true); });
         },
         {}},
        {"detail_delete_dialog",
         [](AppHarness& app) {
             pushed(app, [] { navigator().openSeedDetail(storedPacket(), false); });
             return dialogOf<ConfirmDialog>(app, "detailDelete");
         },
         {}},
        // A packet from the list, with its location buttons: the page reads column by column.
        {"detail_conflict",
         [](AppHarness& app) {
             storeConflict(app);
             return pushed(app, [&app] {
                 // Loaded inside the callback, after onShell() has saved the second packet, so the
                 // conflict is complete. first() needs a non-empty list, which that save provides.
                 navigator().openSeedDetail(PacketStore(*app.prefs).loadAllPackets().first(),
                                            false);
             });
         },
         {QStringLiteral("topBar"), QStringLiteral("detailLeftColumn"),
          QStringLiteral("detailRightColumn")}},
        // The versions' cards, each with its "Keep this version everywhere".
        {"detail_versions",
         [](AppHarness& app) {
             // Only the relabelled version is stored here; pushed() adds the original through
             // onShell().
             storeOtherVersion(app);
             return pushed(app, [&app] {
                 navigator().openSeedDetail(PacketStore(*app.prefs).loadAllPackets().first(),
                                            false);
             });
         },
         {QStringLiteral("topBar"), QStringLiteral("detailLeftColumn"),
          QStringLiteral("detailRightColumn")}},
        {"encrypt",
         [](AppHarness& app) { return pushed(app, [] { navigator().openEncrypt(); }); },
         {}},
        // The typo hints' chips, each named by the word it replaces and the word it offers.
        {"encrypt_typos",
         [](AppHarness& app) {
             pushed(app, [] { navigator().openEncrypt(); });
             // "abilty" and "abov" are not BIP39 words, while "abandon" and "able" are, so the
             // phrase mixes words with and without a hint.
             app.find<TextField>(QStringLiteral("seedField"))
                 ->setText(QStringLiteral("abandon abilty able abov"));
             settle(app);
             return app.window.get();
         },
         {}},
        // The suggested passphrase in its secret view, with the meter and its times.
        {"encrypt_passphrase",
         [](AppHarness& app) {
             pushed(app, [] { navigator().openEncrypt(); });
             app.click(QStringLiteral("suggestPassphraseButton"));
             settle(app);
             return app.window.get();
         },
         {}},
        {"encrypt_weak_dialog",
         [](AppHarness& app) {
             pushed(app, [] { navigator().openEncrypt(); });
             app.find<TextField>(QStringLiteral("seedField"))
                 ->setText(QStringLiteral("legal winner thank year wave sausage worth useful "
                                          "legal winner thank yellow"));
             // Both fields get the same text, so the click meets a weak password and not a
             // mismatch.
             for (const char* field : {"passwordField", "confirmField"})
                 app.find<TextField>(QString::fromLatin1(field))
                     ->setText(QStringLiteral("Summer2026!!"));
             return dialogOf<ConfirmDialog>(app, "encryptButton");
         },
         {}},
        // A valid phrase: the wallet fingerprint and its BIP39 passphrase field.
        {"encrypt_fingerprint",
         [](AppHarness& app) {
             pushed(app, [] { navigator().openEncrypt(); });
             app.find<TextField>(QStringLiteral("seedField"))
                 ->setText(QStringLiteral("legal winner thank year wave sausage worth useful "
                                          "legal winner thank yellow"));
             settle(app);
             return app.shows(QStringLiteral("bip39PassphraseField")) ? app.window.get() : nullptr;
         },
         {}},
        {"decrypt_paste",
         [](AppHarness& app) { return pushed(app, [] { navigator().openDecrypt(); }); },
         {}},
        {"decrypt_scan_choice", [](AppHarness& app) { return scanChoice(app); }, {}},
        {"decrypt",
         [](AppHarness& app) {
             return pushed(app, [] { navigator().openDecrypt(storedPacket()); });
         },
         {}},
        {"decrypt_revealed", [](AppHarness& app) { return revealed(app); }, {}},
    };
    return cases;
}

// The caller must keep the returned directory for as long as the app uses it, since its destructor
// deletes the folder. HOME changes for the whole process and keeps pointing there until the next
// call.
std::unique_ptr<QTemporaryDir> freshHome() {
    auto home = std::make_unique<QTemporaryDir>();
    qputenv("HOME", home->path().toLocal8Bit());
    QDir(home->path()).mkpath(QStringLiteral("Documents"));
    return home;
}

// Call after freshHome(), because documentsFolder() is resolved here, and before the app starts,
// so that its screens find the fakes. The selection written last decides where
// saveToSelectedLocations() puts the packets of the cases.
void prepareServices(AppHarness& app) {
    services().add<ConnectivityMonitor>(std::make_shared<FakeConnectivityMonitor>());
    services().add<Clipboard>(std::make_shared<MemoryClipboard>());
    writePref(*app.prefs, prefs::storageSelectedPaths, {documentsFolder()});
}
