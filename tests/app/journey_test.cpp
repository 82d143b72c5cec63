// The road of one seed through the real application widgets, in one process, from what a new
// user has: an empty HOME, no preference file, nothing in the keyring. The preferences go to a
// JSON file, the PIN and the guard to the test session's real keyring (a service of its own,
// emptied first), with fake pickers and connectivity and a manual clock. Nothing is written for
// the app: whatever it needs on a first start, it makes itself.
#include "app/navigation_shell.h"
#include "app/startup.h"
#include "browse/ui/home_screen.h"
#include "browse/ui/seed_list_model.h"
#include "browse/ui/seeds_list_screen.h"
#include "i18n/translate.h"
#include "lock/auto_lock.h"
#include "lock/clock.h"
#include "platform/linux/json_preference_store.h"
#include "platform/linux/libsecret_secure_store.h"
#include "platform/linux/qt_clipboard.h"
#include "platform/service_registry.h"
#include "settings/preferences.h"
#include "storage/storage_location.h"
#include "tests/browse/sheet_test_support.h"
#include "tests/fakes/fake_connectivity_monitor.h"
#include "tests/fakes/fake_folder_opener.h"
#include "tests/fakes/fake_folder_picker.h"
#include "tests/fakes/fake_window_manager.h"
#include "tests/fakes/manual_clock.h"
#include "tests/fakes/recording_url_opener.h"
#include "ui/badge.h"
#include "ui/choice_chips.h"
#include "ui/confirm_dialog.h"
#include "ui/palette.h"
#include "ui/password_field.h"
#include "ui/screen_task.h"
#include "ui/secret_text_view.h"
#include "ui/text_field.h"
#include "ui/theme_state.h"
#include "vault/seed_packet.h"
#include "workflows/ui/decrypt_screen.h"

#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QLineEdit>
#include <QListView>
#include <QMainWindow>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QThreadPool>

#include <gtest/gtest.h>

#include <memory>

namespace {

const QString pin = QStringLiteral("2468");
const QString mnemonic = QStringLiteral("abandon abandon abandon abandon abandon abandon abandon "
                                        "abandon abandon abandon abandon about");
const QString password = QStringLiteral("correct horse battery");

class JourneyTest : public ::testing::Test {
protected:
    QTemporaryDir home;
    ManualClock clock;
    std::shared_ptr<LibsecretSecureStore> secrets;
    std::unique_ptr<QMainWindow> window;
    QList<ConfirmRequest> dialogsAsked;

    void SetUp() override {
        ASSERT_TRUE(home.isValid());
        qputenv("HOME", home.path().toLocal8Bit());
        qputenv("XDG_CONFIG_HOME", (home.path() + QStringLiteral("/config")).toLocal8Bit());
        services().clear();
        services().add<PreferenceStore>(std::make_shared<JsonPreferenceStore>(
            home.filePath(QStringLiteral("config/quillmark/preferences.json"))));
        services().add<WindowManager>(std::make_shared<FakeWindowManager>());
        // A service of its own in the session keyring, emptied before and after.
        secrets = std::make_shared<LibsecretSecureStore>(QStringLiteral("quillmark-journey-test"));
        forgetSecrets();
        services().add<SecureStore>(secrets);
        services().add<Clipboard>(std::make_shared<QtClipboard>());
        services().add<FolderPicker>(std::make_shared<FakeFolderPicker>());
        services().add<FolderOpener>(std::make_shared<FakeFolderOpener>());
        services().add<UrlOpener>(std::make_shared<RecordingUrlOpener>());
        services().add<ConnectivityMonitor>(std::make_shared<FakeConnectivityMonitor>());
        installAppClock(&clock);
        setDialogAnswerer([this](const ConfirmRequest& request) {
            dialogsAsked.append(request);
            return true;
        });
    }
    void TearDown() override {
        setDialogAnswerer({});
        window.reset();
        waitForScreenTasks();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        forgetSecrets();
        installAppClock(nullptr);
        services().clear();
    }
    void forgetSecrets() {
        for (const QString& key : secrets->readAll().keys())
            secrets->remove(key);
    }

    void start() {
        window = std::make_unique<QMainWindow>();
        runStartup(*window);
        window->resize(1300, 860);
        window->show();
        activate();
    }
    // The offscreen platform has no window manager to hand the activation back to the main
    // window once a dialog has closed; a desktop does that itself.
    void activate() {
        window->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
    }
    template <class Widget = QWidget> Widget* find(const QString& name) const {
        return window->findChild<Widget*>(name);
    }
    bool shows(const QString& name) const {
        const QWidget* widget = find(name);
        return widget && widget->isVisible();
    }
    // The named widget that is shown now (a screen below a pushed one may hold a namesake).
    template <class Widget = QWidget> Widget* shown(const QString& name) const {
        for (Widget* widget : window->findChildren<Widget*>(name))
            if (widget->isVisible())
                return widget;
        return nullptr;
    }
    void click(const QString& name) {
        QWidget* widget = shown(name);
        ASSERT_TRUE(widget) << name.toStdString();
        QTest::mouseClick(widget, Qt::LeftButton);
    }
    void press(Qt::Key key) { QTest::keyClick(window.get(), key, Qt::ControlModifier); }
    void typePin(const QString& digits) {
        for (const QChar digit : digits)
            click(QStringLiteral("pinKey") + digit);
    }
    template <class Condition> bool waitFor(Condition done) { return QTest::qWaitFor(done, 60000); }
    NavigationShell* shell() const {
        return find<NavigationShell>(QStringLiteral("navigationShell"));
    }
    int homeCount() const { return find<HomeScreen>(QStringLiteral("homeScreen"))->seedCount(); }
    int listed() const {
        return find<SeedsListScreen>(QStringLiteral("seedsListScreen"))->model().rowCount();
    }
    QString documents() const { return home.filePath(QStringLiteral("Documents")); }
    QStringList packetFiles(const QString& filter) const {
        return QDir(packetFolderOf(documents())).entryList({filter}, QDir::Files);
    }
    QString clipboardText() const { return QGuiApplication::clipboard()->text(); }
};

TEST_F(JourneyTest, OneSeedFromTheFirstStartToTheLockAndBack) {
    start();
    // Onboarding, then the PIN set-up, then the shell on its home tab.
    ASSERT_TRUE(shows(QStringLiteral("onboardingScreen")));
    click(QStringLiteral("onboardingStart"));
    ASSERT_TRUE(shows(QStringLiteral("pinSetupScreen")));
    typePin(pin);
    typePin(pin);
    ASSERT_TRUE(waitFor([&] { return shows(QStringLiteral("navigationShell")); }));
    EXPECT_EQ(shell()->currentTab(), 0);
    EXPECT_TRUE(autoLock().isEnabled());
    ASSERT_TRUE(waitFor([&] {
        return find<Badge>(QStringLiteral("connectivityBadge"))->text() ==
               QStringLiteral("Hors ligne");
    }));
    EXPECT_EQ(homeCount(), 0);

    // Control+E, without ever opening the storage tab: a 12-word seed becomes a packet file in
    // the documents folder (which the app creates) and its detail screen, with the banner.
    press(Qt::Key_E);
    ASSERT_TRUE(shows(QStringLiteral("encryptScreen")));
    find<TextField>(QStringLiteral("seedField"))->setText(mnemonic);
    find<TextField>(QStringLiteral("labelField"))->setText(QStringLiteral("Journey"));
    find<PasswordField>(QStringLiteral("passwordField"))->setText(password);
    find<PasswordField>(QStringLiteral("confirmField"))->setText(password);
    // The moments a person takes to fill the form: the discovery the shell started has stored
    // the documents folder as the selection by then.
    ASSERT_TRUE(waitFor([&] {
        return storedSelectionPaths(services().get<PreferenceStore>()) == QStringList{documents()};
    })) << "no storage selection made on a first start";
    click(QStringLiteral("encryptButton"));
    ASSERT_TRUE(waitFor(
        [&] { return shows(QStringLiteral("seedDetailScreen")) || !dialogsAsked.isEmpty(); }));
    ASSERT_TRUE(dialogsAsked.isEmpty()) << dialogsAsked.first().title.toStdString();
    ASSERT_TRUE(waitFor([&] { return shows(QStringLiteral("seedDetailScreen")); }));
    EXPECT_TRUE(shows(QStringLiteral("saveSuccessBanner")));
    ASSERT_EQ(packetFiles(QStringLiteral("seed_*.json")).size(), 1);
    QFile packetFile(packetFolderOf(documents()) + QLatin1Char('/') +
                     packetFiles(QStringLiteral("seed_*.json")).first());
    ASSERT_TRUE(packetFile.open(QIODevice::ReadOnly));
    const QByteArray packetText = packetFile.readAll().trimmed();

    // The PDF sheet (the warning answered yes) carries the packet in its QR code.
    click(QStringLiteral("exportPdf"));
    ASSERT_TRUE(waitFor([&] { return packetFiles(QStringLiteral("*.pdf")).size() == 1; }));
    waitForScreenTasks();
    const QString page = home.filePath(QStringLiteral("page"));
    runTool(QStringLiteral("pdftoppm"), {QStringLiteral("-r"), QStringLiteral("150"),
                                         QStringLiteral("-png"), QStringLiteral("-singlefile"),
                                         packetFolderOf(documents()) + QLatin1Char('/') +
                                             packetFiles(QStringLiteral("*.pdf")).first(),
                                         page});
    EXPECT_EQ(scanQr(page + QStringLiteral(".png")), packetText);
    activate();

    // Back on the shell: the home count and the seeds tab show the one seed.
    click(QStringLiteral("topBarBack"));
    ASSERT_TRUE(waitFor([&] { return shows(QStringLiteral("navigationShell")); }));
    EXPECT_EQ(shell()->currentTab(), 0);
    ASSERT_TRUE(waitFor([&] { return homeCount() == 1; }));
    press(Qt::Key_2);
    EXPECT_EQ(shell()->currentTab(), 1);
    ASSERT_TRUE(waitFor([&] { return listed() == 1; }));

    // Control+D: the pasted packet, two wrong passwords, then the right one, the copy and the
    // clipboard emptied a minute later.
    press(Qt::Key_D);
    ASSERT_TRUE(shows(QStringLiteral("decryptScreen")));
    find<TextField>(QStringLiteral("pasteField"))->setText(QString::fromUtf8(packetText));
    click(QStringLiteral("loadButton"));
    ASSERT_TRUE(waitFor([&] { return shows(QStringLiteral("passwordForm")); }));
    auto* passwordField = find<PasswordField>(QStringLiteral("decryptPassword"));
    auto* decryptScreen = find<DecryptScreen>(QStringLiteral("decryptScreen"));
    const auto tryPassword = [&](const QString& text) {
        passwordField->setText(text);
        QTest::keyClick(passwordField->lineEdit(), Qt::Key_Return);
        return waitFor([&] { return !decryptScreen->isBusy(); });
    };
    ASSERT_TRUE(tryPassword(QStringLiteral("wrong one")));
    ASSERT_TRUE(tryPassword(QStringLiteral("wrong two")));
    EXPECT_EQ(find<Badge>(QStringLiteral("attemptsBadge"))->text(),
              translate(QStringLiteral("decrypt_attempts"),
                        {{QStringLiteral("n"), QStringLiteral("3")},
                         {QStringLiteral("max"), QStringLiteral("5")}}));
    ASSERT_TRUE(tryPassword(password));
    ASSERT_TRUE(waitFor([&] { return shows(QStringLiteral("revealPanel")); }));
    EXPECT_EQ(find<SecretTextView>(QStringLiteral("revealedMnemonic"))->secret(), mnemonic);
    click(QStringLiteral("copyMnemonic"));
    EXPECT_EQ(clipboardText(), mnemonic);
    clock.advanceSeconds(60);
    EXPECT_EQ(clipboardText(), QString());
    click(QStringLiteral("topBarBack"));
    ASSERT_TRUE(waitFor([&] { return shows(QStringLiteral("navigationShell")); }));
    EXPECT_EQ(shell()->currentTab(), 1);

    // The settings: English and the pro palette, every screen rebuilt, the seeds tab kept.
    press(Qt::Key_4);
    auto* languages = find<ChoiceChips>(QStringLiteral("settingsLanguageChips"));
    QTest::mouseClick(languages->chip(1), Qt::LeftButton);
    click(QStringLiteral("settingsProSwitch"));
    EXPECT_EQ(currentLanguage(), QStringLiteral("en"));
    EXPECT_EQ(&activePalette(), &proPalette());
    EXPECT_EQ(shell()->currentTab(), 3);
    EXPECT_EQ(find<QAbstractButton>(QStringLiteral("railTab1"))->text(),
              QStringLiteral("My Seeds"));
    EXPECT_EQ(find<Badge>(QStringLiteral("connectivityBadge"))->text(), QStringLiteral("Offline"));
    press(Qt::Key_2);
    EXPECT_EQ(listed(), 1);

    // Deleting from the list brings the home count back to 0.
    auto* list = find<QListView>(QStringLiteral("seedList"));
    list->setFocus();
    list->setCurrentIndex(list->model()->index(0, 0));
    QTest::keyClick(list, Qt::Key_Delete);
    ASSERT_TRUE(waitFor([&] { return packetFiles(QStringLiteral("seed_*.json")).isEmpty(); }));
    activate();
    press(Qt::Key_1);
    ASSERT_TRUE(waitFor([&] { return homeCount() == 0; }));

    // Five minutes without activity lock the app; the PIN opens it on the same tab.
    clock.advanceSeconds(300);
    ASSERT_TRUE(shows(QStringLiteral("lockScreen")));
    typePin(pin);
    ASSERT_TRUE(waitFor([&] { return !lockedNotifier().value(); }));
    EXPECT_TRUE(shows(QStringLiteral("navigationShell")));
    EXPECT_EQ(shell()->currentTab(), 0);
}

} // namespace
