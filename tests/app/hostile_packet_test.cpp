// Packets whose texts come from an attacker: every screen that shows them shows them literally,
// and no markup in them makes the window read a file.

#include "app/navigation_shell.h"
#include "app/shell_tabs.h"
#include "settings/preferences.h"
#include "storage/packet_store.h"
#include "storage/storage_location.h"
#include "tests/fakes/app_harness.h"
#include "tests/fakes/fake_connectivity_monitor.h"
#include "tests/fakes/memory_clipboard.h"
#include "ui/confirm_dialog.h"
#include "ui/navigator.h"
#include "vault/packet_cipher.h"

#include <QApplication>
#include <QDir>
#include <QLabel>
#include <QTemporaryDir>
#include <QTextDocument>

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <thread>

namespace {

// A FIFO that counts the times something opened it for reading: rich text that loads an <img>
// source opens it, and without a writer on the other end would hang the UI thread there.
class ReadTrap {
public:
    // The FIFO has to exist before the thread starts, because the thread opens it at once.
    ReadTrap()
        : path_(dir_.filePath(QStringLiteral("trap"))) {
        EXPECT_EQ(mkfifo(QFile::encodeName(path_).constData(), 0600), 0);
        writer_ = std::thread([this] {
            for (;;) {
                // Blocks until something opens the FIFO for reading, so each return with a
                // descriptor means that a reader came.
                const int fd = ::open(QFile::encodeName(path_).constData(), O_WRONLY);
                if (fd >= 0)
                    ::close(fd); // the reader sees an empty file
                // Checked before the count goes up, so the reader that opens() uses to end the
                // thread is not counted as one of the app's.
                if (closing_.load())
                    return;
                ++opens_;
            }
        });
    }
    // A test that stopped early has not called opens(), and destroying a std::thread that is still
    // joinable ends the process. After a call to opens() the thread is already joined and nothing
    // is left to do.
    ~ReadTrap() {
        if (writer_.joinable())
            opens();
    }
    // Releases the waiting writer with a reader of our own; how often the app opened the FIFO.
    int opens() {
        // Set before the open below: a writer released with the flag still false would count this
        // reader and go back to waiting, and the join might never return.
        closing_ = true;
        // O_NONBLOCK lets a read-only open of a FIFO return at once even when no writer is
        // waiting. The descriptor stays open until after the join, so a writer that arrives late
        // still finds a reader.
        const int fd = ::open(QFile::encodeName(path_).constData(), O_RDONLY | O_NONBLOCK);
        writer_.join();
        if (fd >= 0)
            ::close(fd);
        return opens_.load();
    }
    const QString& path() const { return path_; }

private:
    // Declared before path_, whose initializer asks it for the file name.
    QTemporaryDir dir_;
    QString path_;
    std::thread writer_;
    std::atomic<bool> closing_{false};
    std::atomic<int> opens_{0};
};

struct HostileCase {
    const char* name;
    QString label;
};

QString imageOf(const QString& path) {
    return QStringLiteral("<img src=\"%1\">").arg(path);
}

// The label as given, unless it names the trap, which each test makes anew.
QString labelFor(const HostileCase& c, const QString& trap) {
    QString label = c.label;
    return label.replace(QStringLiteral("TRAP"), trap);
}

// Stores one packet whose label, algorithm and kdf hold the texts under test, before the app
// starts. Each test gets its own home, app and trap, so the count of opens belongs to one label
// alone.
class HostilePacket : public ::testing::TestWithParam<HostileCase> {
protected:
    QTemporaryDir home;
    AppHarness app;
    ReadTrap trap;

    void SetUp() override {
        qputenv("HOME", home.path().toLocal8Bit());
        QDir(home.path()).mkpath(QStringLiteral("Documents"));
        services().add<ConnectivityMonitor>(std::make_shared<FakeConnectivityMonitor>());
        services().add<Clipboard>(std::make_shared<MemoryClipboard>());
        writePref(*app.prefs, prefs::onboardingDone, true);
        writePref(*app.prefs, prefs::lockSetupDone, true);
        writePref(*app.prefs, prefs::storageSelectedPaths, {documentsFolder()});
        // Every case encrypts a seed in SetUp, so a low iteration count keeps the key derivation
        // short.
        EncryptOptions quick;
        quick.iterations = 1000;
        SeedPacket packet =
            encryptSeedNow(QStringLiteral("abandon abandon abandon abandon "
                                          "abandon abandon abandon abandon "
                                          "abandon abandon abandon about"),
                           QStringLiteral("pw"), labelFor(GetParam(), trap.path()), quick);
        // Replaced after the encryption, which therefore ran with the real values; the test opens
        // the decrypt screen but never decrypts this packet.
        packet.algorithm = imageOf(trap.path()) + QStringLiteral("AES-256-GCM");
        packet.kdf = QStringLiteral("<b>PBKDF2</b>") + imageOf(trap.path());
        PacketStore(*app.prefs).saveToSelectedLocations(packet);
    }

    // Runs several rounds because handling events can start another task or schedule another
    // deletion. Deferred deletions are sent explicitly, since processEvents alone does not carry
    // them out here, and labels of closed screens would still be found by expectLiteral.
    void settle() {
        for (int round = 0; round < 3; ++round) {
            app.waitFor([] { return screenTasksIdle(); });
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            QApplication::processEvents();
        }
    }

    // With nothing stored, value(0) gives a default packet instead of failing, so the test checks
    // the id before using it.
    SeedPacket stored() const { return PacketStore(*app.prefs).loadAllPackets().value(0); }

    // No label of any window renders one of the packet's texts as markup.
    void expectLiteral(const char* where) {
        for (QWidget* window : QApplication::topLevelWidgets())
            for (const QLabel* label : window->findChildren<QLabel*>()) {
                // A label left on AutoText lets Qt decide from the text itself, so the same guess
                // is made here.
                const bool rich =
                    label->textFormat() == Qt::RichText ||
                    (label->textFormat() == Qt::AutoText && Qt::mightBeRichText(label->text()));
                const bool fromPacket = label->text().contains(trap.path()) ||
                                        label->text().contains(QStringLiteral("<b>bold")) ||
                                        label->text().contains(QStringLiteral("<b>PBKDF2"));
                // Either half alone is fine: the app may use rich text of its own, and a packet's
                // text may show its tags as plain characters.
                EXPECT_FALSE(rich && fromPacket)
                    << where << ": " << label->objectName().toStdString();
            }
    }
};

TEST_P(HostilePacket, EveryScreenShowsItsTextsLiterallyAndReadsNoFile) {
    app.start();
    app.find<NavigationShell>(QStringLiteral("navigationShell"))->selectTab(shellTab::seeds);
    settle();
    expectLiteral("seeds list");
    const SeedPacket packet = stored();
    ASSERT_FALSE(packet.id.isEmpty());

    navigator().openSeedDetail(packet, false);
    settle();
    expectLiteral("detail");
    app.click(QStringLiteral("detailDelete"));
    settle();
    auto* dialog = app.window->findChild<ConfirmDialog*>();
    ASSERT_TRUE(dialog);
    expectLiteral("delete dialog");
    dialog->reject();
    settle();

    navigator().openDecrypt(packet);
    settle();
    expectLiteral("decrypt");
    navigator().openPasswordRehearsal(packet);
    settle();
    expectLiteral("password check");

    // Comes after the last screen, because opens() joins the writer and from then on nothing
    // counts.
    EXPECT_EQ(trap.opens(), 0);
}

// U+202E makes the characters after it run from right to left, so this label is drawn as exe.jpg.
const QString rightToLeft = QString(QChar(0x202E)) + QStringLiteral("gpj.exe");

// The last three labels hold no markup, but in those runs the trap's path still reaches the
// screens through algorithm and kdf. The names become part of the test names, so they keep to
// letters and underscores.
INSTANTIATE_TEST_SUITE_P(
    Labels, HostilePacket,
    ::testing::Values(HostileCase{"image_of_a_fifo", QStringLiteral("<img src=\"TRAP\">Cold")},
                      HostileCase{"markup", QStringLiteral("<b>bold</b> <a href=\"TRAP\">x</a>")},
                      HostileCase{"control_characters", QStringLiteral("a\x01\x1b[31mb\tc\rd")},
                      HostileCase{"right_to_left_override", rightToLeft},
                      HostileCase{"ten_thousand_characters", QString(10000, QLatin1Char('W'))}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
