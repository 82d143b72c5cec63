#pragma once

#include "i18n/translate.h"
#include "lock/clock.h"
#include "platform/service_registry.h"
#include "settings/preferences.h"
#include "storage/packet_store.h"
#include "storage/storage_location.h"
#include "tests/fakes/fake_folder_opener.h"
#include "tests/fakes/manual_clock.h"
#include "tests/fakes/memory_clipboard.h"
#include "tests/fakes/memory_preference_store.h"
#include "tests/fakes/qstring_printer.h"
#include "tests/fakes/recording_navigator.h"
#include "tests/storage/faulty_file_layer.h"
#include "ui/confirm_dialog.h"
#include "ui/floating_message.h"
#include "ui/navigator.h"
#include "ui/screen_task.h"

#include <QCoreApplication>
#include <QTemporaryDir>
#include <QTest>
#include <QThreadPool>

#include <gtest/gtest.h>

#include <memory>
#include <vector>

// A packet that parses; the cipher fields are placeholders, nothing here is ever decrypted.
inline SeedPacket browsePacket(const QString& label, const QString& id,
                               const QString& createdUtc = QStringLiteral("2025-03-14T09:26:53Z")) {
    SeedPacket packet;
    packet.salt = QStringLiteral("q3Jk0lTzX2m9bW1cYp4eRA==");
    packet.nonce = QStringLiteral("5mYcB8kq2TjVw0aL");
    packet.tag = QStringLiteral("Vf0c2Jt1Hq9xPz7yKk3mNA==");
    packet.ciphertext =
        QStringLiteral("xT4b9Qm2Lr8vZc1Nf6Hs0Kw3Yp7Ue5Ja2Gd9Bi4Ol6Tq1Xn8Rv3Mz0Cy7We5Sa"
                       "2Fh9Dk4Pj6Lu1Eo8Ig3Vb0Qt7Nx5Hm2Rc9Kz4Ys6Ap1Wf8Gj3Ld0Ue7Bo5");
    packet.createdUtc = createdUtc;
    packet.label = label;
    packet.id = id;
    return packet;
}

// Another seed under the packet's Id and file name: only the sealed content differs.
inline SeedPacket otherSeedWithId(SeedPacket packet) {
    packet.salt = QStringLiteral("b3RoZXJzYWx0b3RoZXJzYQ==");
    packet.ciphertext = QStringLiteral("b3RoZXIgc2VlZCB3aXRoIHRoZSBzYW1lIElk");
    return packet;
}

// Fake services, a temporary HOME (so the documents folder is a temporary folder), a manual
// clock and a recording navigator; the screen under test is shown in a window of its own.
class BrowseScreenTest : public ::testing::Test {
protected:
    QTemporaryDir root;
    std::shared_ptr<MemoryPreferenceStore> prefs = std::make_shared<MemoryPreferenceStore>();
    std::shared_ptr<MemoryClipboard> clipboard = std::make_shared<MemoryClipboard>();
    std::shared_ptr<FakeFolderOpener> opener = std::make_shared<FakeFolderOpener>();
    ManualClock clock;
    RecordingNavigator nav;
    FaultyFileLayer files;
    std::vector<ConfirmRequest> asked;
    std::unique_ptr<QWidget> window;

    void SetUp() override {
        ASSERT_TRUE(root.isValid());
        qputenv("HOME", root.path().toLocal8Bit());
        qputenv("XDG_CONFIG_HOME", (root.path() + QStringLiteral("/config")).toLocal8Bit());
        services().clear();
        services().add<PreferenceStore>(prefs);
        services().add<Clipboard>(clipboard);
        services().add<FolderOpener>(opener);
        installAppClock(&clock);
        // The screens stay inspectable after they asked to close.
        nav.deletesClosed = false;
        setNavigator(&nav);
        setLanguage(QStringLiteral("en"));
        writePref(*prefs, prefs::storageMigratedV2, true);
    }
    void TearDown() override {
        window.reset();
        waitForScreenTasks();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        setDialogAnswerer({});
        setNavigator(nullptr);
        installAppClock(nullptr);
        services().clear();
    }

    // A location folder, created: no save makes one.
    QString location(const QString& name) const {
        QDir().mkpath(root.filePath(name));
        return root.filePath(name);
    }
    QString documents() const { return location(QStringLiteral("Documents")); }
    void select(const QStringList& paths) { writePref(*prefs, prefs::storageSelectedPaths, paths); }
    void save(const SeedPacket& packet, const QStringList& paths) {
        PacketStore(*prefs).saveToLocations(packet, paths);
    }
    QString packetFile(const QString& locationPath, const SeedPacket& packet) const {
        return packetFolderOf(locationPath) + QLatin1Char('/') + packetFileName(packet);
    }

    template <class Screen> Screen* show(Screen* screen) {
        window.reset(screen);
        screen->resize(1100, 800);
        screen->show();
        return screen;
    }
    template <class Widget = QWidget> Widget* find(const QString& name) const {
        return window->findChild<Widget*>(name);
    }
    // Every dialog is answered `yes` (ticking its row) or no, and recorded.
    void answerDialogs(bool yes) {
        setDialogAnswerer([this, yes](const ConfirmRequest& request) {
            asked.push_back(request);
            return yes;
        });
    }
    template <class Condition> bool waitFor(Condition done) { return QTest::qWaitFor(done, 20000); }
    // The floating message shown on `widget` now, or an empty text.
    static QString messageOn(const QWidget* widget) {
        const auto* message = widget->findChild<FloatingMessage*>();
        return message ? message->text() : QString();
    }
};
