/*
 * Drives a real home screen through its widgets, with fakes behind it for preferences,
 * connectivity and navigation. Tests open the screen, wait for its background questions to be
 * answered, then change the stored packets, the connectivity report or the language and read the
 * labels back. The fakes are shared between the fixture and the service registry, so a test steers
 * the screen by changing them directly. Waiting for the first answers matters before counting
 * reloads or questions, because those answers arrive asynchronously.
 */
#include "browse/ui/connectivity_badge.h"
#include "browse/ui/home_screen.h"
#include "i18n/translate.h"
#include "platform/service_registry.h"
#include "storage/packet_store.h"
#include "storage/packets_changed.h"
#include "tests/fakes/fake_connectivity_monitor.h"
#include "tests/fakes/memory_preference_store.h"
#include "tests/fakes/qstring_printer.h"
#include "tests/fakes/recording_navigator.h"
#include "tests/storage/storage_test_support.h"
#include "ui/gradient_title.h"
#include "ui/screen_task.h"

#include <QLabel>
#include <QTest>
#include <QThreadPool>

#include <gtest/gtest.h>

#include <memory>

namespace {

// A home screen over a fresh HOME, an in-memory preference store and a fake connectivity
// monitor.
class HomeScreenTest : public ::testing::Test {
protected:
    QTemporaryDir root;
    std::shared_ptr<MemoryPreferenceStore> prefs = std::make_shared<MemoryPreferenceStore>();
    std::shared_ptr<FakeConnectivityMonitor> monitor = std::make_shared<FakeConnectivityMonitor>();
    RecordingNavigator recorder;
    std::unique_ptr<HomeScreen> home;

    void SetUp() override {
        ASSERT_TRUE(root.isValid());
        // The environment has to point into the temporary folder before any screen or store is
        // built, so that documents() names a folder under the HOME this test owns.
        qputenv("HOME", root.path().toLocal8Bit());
        qputenv("XDG_CONFIG_HOME", (root.path() + QStringLiteral("/config")).toLocal8Bit());
        services().clear();
        services().add<PreferenceStore>(prefs);
        services().add<ConnectivityMonitor>(monitor);
        changeLanguage(*prefs, QStringLiteral("en"));
        setNavigator(&recorder);
    }
    void TearDown() override {
        // The order matters: the screen goes first, then its running tasks finish and the deferred
        // deletions are carried out, all while the services are still registered. The navigator is
        // unset last because it points at a member of this fixture.
        home.reset();
        waitForScreenTasks();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        services().clear();
        setNavigator(nullptr);
    }
    void open() {
        // When a screen is already open, the new one is built before the assignment destroys the
        // old one, so for a moment both exist.
        home = std::make_unique<HomeScreen>();
        home->resize(1100, 800);
        home->show();
    }
    QString documents() const { return root.filePath(QStringLiteral("Documents")); }
    // Writes a packet straight to disk without announcing it. A test that wants the count to
    // follow must also increment packetsChanged() or close the wizard.
    void store(const QString& id, const QStringList& paths) {
        PacketStore(*prefs).saveToLocations(
            testPacket(id, QStringLiteral("2026-12-16T10:00:00.000Z")), paths);
    }
    QString shownCount() const {
        return home->findChild<QLabel*>(QStringLiteral("seedCountValue"))->text();
    }
    // Waits up to 5 seconds until the screen's own number and the label agree on n. It returns at
    // once if they already do.
    bool countIs(int n) {
        return QTest::qWaitFor(
            [&] { return home->seedCount() == n && shownCount() == QString::number(n); }, 5000);
    }
    ConnectivityBadge* badge() const {
        return home->findChild<ConnectivityBadge*>(QStringLiteral("connectivityBadge"));
    }
    // The screen's first questions (the count, the connectivity) start once its window is on
    // screen; waiting for their answers also keeps a late first count, on a busy machine, out of
    // a test that counts reloads.
    bool answered() {
        // The comma expressions run an event pass and drop its result. The first pass lets work
        // that is already posted get started before idleness is checked, the second delivers the
        // finished answers to the widgets.
        return QTest::qWaitForWindowExposed(home.get()) &&
               (QCoreApplication::processEvents(),
                QTest::qWaitFor([&] { return screenTasksIdle(); })) &&
               (QCoreApplication::processEvents(), true);
    }
};

TEST_F(HomeScreenTest, TheCountStartsAtZeroCountsAPacketInTwoFoldersOnceAndFollowsChanges) {
    open();
    EXPECT_EQ(shownCount(), QStringLiteral("0"));
    ASSERT_TRUE(answered());
    ASSERT_TRUE(countIs(0));

    const QString stick = root.filePath(QStringLiteral("stick"));
    QDir().mkpath(stick);
    prefs->setStringList(QStringLiteral("storage_selected_paths"), {documents(), stick});
    // One id in both selected folders is two files but one seed, hence a count of 1 and not 2.
    store(QStringLiteral("twice"), {documents(), stick});
    packetsChanged().increment();
    ASSERT_TRUE(countIs(1));

    // Saved without an increment of packetsChanged(), so the count stays at 1 until the wizard's
    // closing callback brings it to 2.
    store(QStringLiteral("second"), {documents()});
    home->findChild<QWidget*>(QStringLiteral("homeEncryptCard"))->setFocus();
    QTest::keyClick(home->findChild<QWidget*>(QStringLiteral("homeEncryptCard")), Qt::Key_Return);
    ASSERT_TRUE(QTest::qWaitFor([&] { return recorder.encryptOpened == 1; }));
    EXPECT_TRUE(countIs(1)) << "nothing reloads while the wizard is open";
    recorder.encryptClosed();
    EXPECT_TRUE(countIs(2)) << "the wizard closing reloads the count";

    QTest::mouseClick(home->findChild<QWidget*>(QStringLiteral("homeDecryptCard")), Qt::LeftButton);
    ASSERT_EQ(recorder.decryptOpened.size(), 1);
    EXPECT_FALSE(recorder.decryptOpened[0]) << "no packet chosen";
}

TEST_F(HomeScreenTest, TheWizardClosingAfterTheScreenWentAwayIsHarmless) {
    open();
    // The recorder keeps the closing callback beyond the life of the screen. Calling it after the
    // reset must not reach into the destroyed screen.
    QTest::mouseClick(home->findChild<QWidget*>(QStringLiteral("homeEncryptCard")), Qt::LeftButton);
    home.reset();
    recorder.encryptClosed();
}

// Any connection is a warning, and so is a question that fails; only no connection is offline.
TEST_F(HomeScreenTest, TheBadgeIsOfflineOnlyWithNoConnectionAtAll) {
    const struct {
        QList<ConnectionType> connections;
        bool failing;
        bool online;
    } cases[] = {
        {{ConnectionType::Vpn}, false, true},
        {{ConnectionType::Bluetooth}, false, true},
        {{ConnectionType::Wifi, ConnectionType::Ethernet}, false, true},
        {{}, false, false},
        {{}, true, true},
    };
    for (const auto& c : cases) {
        monitor->connections = c.connections;
        monitor->failing = c.failing;
        open();
        EXPECT_FALSE(badge()->isOnline()) << "offline until the first answer";
        EXPECT_EQ(badge()->text(), QStringLiteral("Offline"));
        ASSERT_TRUE(answered());
        // The pointer difference prints the index of the failing row, for example 3 for the empty
        // list that does not fail.
        EXPECT_EQ(badge()->isOnline(), c.online) << &c - cases;
        EXPECT_EQ(badge()->text(), c.online ? QStringLiteral("Online") : QStringLiteral("Offline"));
        // The tones run against the usual reading: online is the error tone and offline the
        // success tone, since a machine handling seeds should have no connection.
        EXPECT_EQ(badge()->tone(), c.online ? Tone::Error : Tone::Success);
    }
}

TEST_F(HomeScreenTest, OnlyAChangedReportAsksAgainAndTheSubscriptionEndsWithTheScreen) {
    open();
    ASSERT_TRUE(answered());
    // The running total of questions: 1 from opening, 2 after the first Wifi report, still 2 after
    // the repeated one, 3 after the empty list, and still 3 once the screen is gone.
    EXPECT_EQ(monitor->questions, 1);
    monitor->report({ConnectionType::Wifi});
    ASSERT_TRUE(answered());
    EXPECT_TRUE(badge()->isOnline());
    monitor->report({ConnectionType::Wifi});
    ASSERT_TRUE(answered());
    EXPECT_EQ(monitor->questions, 2) << "the same list again is no change";
    monitor->report({});
    ASSERT_TRUE(answered());
    EXPECT_FALSE(badge()->isOnline());
    EXPECT_EQ(monitor->questions, 3);

    home.reset();
    monitor->report({ConnectionType::Ethernet});
    EXPECT_EQ(monitor->questions, 3);
}

TEST_F(HomeScreenTest, ALanguageChangeRewritesTheTextsAndKeepsTheFixedOnes) {
    open();
    const auto title = [&] {
        return home->findChild<GradientTitle*>(QStringLiteral("heroTitle"))->text();
    };
    EXPECT_EQ(title(), QStringLiteral("Protect your\ncrypto seeds."));
    changeLanguage(*prefs, QStringLiteral("fr"));
    EXPECT_EQ(title(), QStringLiteral("Protégez vos\ncrypto seeds."));
    // Collected once after the switch to French. The lambda below reads each label's text only
    // when it is called.
    const QList<QLabel*> labels = home->findChildren<QLabel*>();
    const auto shows = [&](const QString& text) {
        return std::any_of(labels.begin(), labels.end(),
                           [&](QLabel* l) { return l->text() == text; });
    };
    for (const char* fixed : {"256", "AES-256-GCM", "PBKDF2-SHA512"})
        EXPECT_TRUE(shows(QString::fromUtf8(fixed))) << fixed;
    EXPECT_TRUE(shows(QStringLiteral("Seeds chiffrées")));
    EXPECT_TRUE(shows(QStringLiteral("600 000 itérations")));
    changeLanguage(*prefs, QStringLiteral("en"));
}

} // namespace
