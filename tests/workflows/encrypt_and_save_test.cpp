/*
 * Checks how labels and requests are normalised, then how one encryption is saved to several
 * folders and announced. The save tests build a request, run encryptAndSaveNow against a temporary
 * folder and compare the outcome, the files found on disk and the packetsChanged counter. One
 * location can be written and the other can't, and mixing them gives the partial and failed
 * outcomes. The app clock is process-wide, so the label test that replaces it also takes it out
 * again.
 */
#include "workflows/encrypt_and_save.h"

#include "i18n/translate.h"
#include "lock/clock.h"
#include "storage/packet_store.h"
#include "storage/packets_changed.h"
#include "storage/storage_location.h"
#include "tests/fakes/manual_clock.h"
#include "tests/fakes/memory_preference_store.h"
#include "tests/fakes/qstring_printer.h"
#include "workflows/default_label.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {
const QString twelveWords = QStringLiteral(
    "abandon ability able about above absent absorb abstract absurd abuse access accident");

// 5 January 2026, noon local time.
qint64 fifthOfJanuary() {
    return QDateTime(QDate(2026, 1, 5), QTime(12, 0)).toMSecsSinceEpoch();
}

TEST(DefaultLabelTest, DayAndMonthWithoutLeadingZerosInEveryLanguage) {
    ManualClock clock(fifthOfJanuary());
    installAppClock(&clock);
    for (const char* language : {"fr", "en", "es"}) {
        setLanguage(QString::fromLatin1(language));
        // A label of nothing but white space counts as empty and gets the default: day before
        // month, so 5 January gives 5/1, with the same word "Seed" in all three languages.
        EXPECT_EQ(packetLabel(QStringLiteral("  \n")), QStringLiteral("Seed 5/1")) << language;
    }
    EXPECT_EQ(defaultLabel(QDate(2026, 3, 14)), QStringLiteral("Seed 14/3"));
    EXPECT_EQ(packetLabel(QStringLiteral("  Main Ledger ")), QStringLiteral("Main Ledger"));
    // The clock is a local of this test, so the app must let go of it before it is destroyed.
    installAppClock(nullptr);
}

TEST(EncryptRequestTest, TrimsTheSeedAndLabelButNotThePassword) {
    // Only the two ends are trimmed: the double space, the tab and the capitals inside the seed
    // survive. The password keeps even its outer spaces, since each character of it counts in the
    // derivation.
    const EncryptRequest request(QStringLiteral("\n\n  Abandon  ABILITY\table \n\n"),
                                 QStringLiteral(" secret pass "), QStringLiteral(" Label "));
    EXPECT_EQ(request.mnemonic, QStringLiteral("Abandon  ABILITY\table"));
    EXPECT_EQ(request.password, QStringLiteral(" secret pass "));
    EXPECT_EQ(request.label, QStringLiteral("Label"));
}

class EncryptAndSaveTest : public ::testing::Test {
protected:
    QTemporaryDir root;
    MemoryPreferenceStore prefs;
    PacketStore store{prefs};
    EncryptOptions quick{1000, systemUtcNow};

    QString writable() const {
        QDir(root.path()).mkpath(QStringLiteral("usb"));
        return root.filePath(QStringLiteral("usb"));
    }
    // Below a plain file, so no folder can be made there, whoever runs the test.
    QString unwritable() const { return root.filePath(QStringLiteral("file/usb")); }

    void SetUp() override {
        ASSERT_TRUE(root.isValid());
        // This plain file is what makes unwritable() fail: "file/usb" would need a folder where a
        // file already stands.
        QFile file(root.filePath(QStringLiteral("file")));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    }
    QStringList packetFiles(const QString& location) const {
        return QDir(packetFolderOf(location)).entryList(QDir::Files);
    }
    // packetsChanged moves on the application's thread, after the worker's call returned.
    int changesAfter(const std::function<void()>& work) {
        // The counter is compared with its value before the work, because it is shared by the
        // whole process and earlier tests may have moved it.
        const int before = packetsChanged().value();
        work();
        QCoreApplication::processEvents();
        return packetsChanged().value() - before;
    }
};

TEST_F(EncryptAndSaveTest, AnUnavailableLocationIsAPartialSaveThatStillAnnouncesTheFile) {
    const EncryptRequest request(twelveWords, QStringLiteral("password"), QString());
    SavedPacket saved;
    EXPECT_EQ(changesAfter([&] {
                  saved = encryptAndSaveNow(request, store, {writable(), unwritable()}, quick);
              }),
              1);
    EXPECT_EQ(saved.outcome, SaveOutcome::Partial);
    EXPECT_EQ(packetFiles(writable()), QStringList{packetFileName(saved.packet)});
    EXPECT_EQ(decryptPacketNow(saved.packet, QStringLiteral("password")), twelveWords);
}

TEST_F(EncryptAndSaveTest, NoWritableLocationFailsAndAnnouncesNothing) {
    const EncryptRequest request(twelveWords, QStringLiteral("password"), QString());
    SavedPacket saved;
    EXPECT_EQ(
        changesAfter([&] { saved = encryptAndSaveNow(request, store, {unwritable()}, quick); }), 0);
    EXPECT_EQ(saved.outcome, SaveOutcome::Failed);
}

TEST_F(EncryptAndSaveTest, ACancelledDerivationWritesNothing) {
    std::stop_source stop;
    // The stop is requested before the call, so the token is already stopped on entry and the
    // result doesn't depend on timing. The throw is expected inside the lambda, which lets
    // changesAfter still count the announcements.
    stop.request_stop();
    const EncryptRequest request(twelveWords, QStringLiteral("password"), QString());
    EXPECT_EQ(changesAfter([&] {
                  EXPECT_THROW(
                      encryptAndSaveNow(request, store, {writable()}, quick, stop.get_token()),
                      DerivationCancelled);
              }),
              0);
    EXPECT_TRUE(packetFiles(writable()).isEmpty());
}
} // namespace
