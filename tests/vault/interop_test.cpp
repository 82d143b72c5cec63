/*
 * Checks the packet format in both directions against a Python implementation. Fixture packets are
 * parsed, written out again and decrypted here; packets encrypted here go into a temporary JSON
 * file that a Python script reads, and its exit code is the verdict. Both directions use the same
 * record of packet, password and mnemonic, stored as an array of JSON objects.
 */
#include "vault/packet_cipher.h"
#include "vault/packet_strings.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {
using namespace std::chrono;

const QString fixtures = QStringLiteral(QUILLMARK_FIXTURES "/vault/");

struct InteropCase {
    QString packet;
    QString password;
    QString mnemonic;
};

// Throws instead of using ASSERT_TRUE, which needs a function returning void. JSON that does not
// parse gives an empty list, so callers have to check the size.
QList<InteropCase> readCases(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw std::runtime_error("missing fixture");
    QList<InteropCase> cases;
    for (const QJsonValue& value : QJsonDocument::fromJson(file.readAll()).array()) {
        const QJsonObject object = value.toObject();
        cases.append({object[QStringLiteral("packet")].toString(),
                      object[QStringLiteral("password")].toString(),
                      object[QStringLiteral("mnemonic")].toString()});
    }
    return cases;
}

void writeCases(const QString& path, const QList<InteropCase>& cases) {
    QJsonArray array;
    for (const InteropCase& c : cases)
        array.append(QJsonObject{{QStringLiteral("packet"), c.packet},
                                 {QStringLiteral("password"), c.password},
                                 {QStringLiteral("mnemonic"), c.mnemonic}});
    // The destructor flushes and closes the file on return, so the content is on disk before
    // Python is started.
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(QJsonDocument(array).toJson());
}

// Packets made by Python's `cryptography` (make_interop_packets.py): odd nonce sizes, 100 000
// and 600 000 iterations, accented and quoted labels, double spaces and capitals.
TEST(InteropTest, DecryptsPacketsMadeByAnotherImplementation) {
    const QList<InteropCase> cases = readCases(fixtures + QStringLiteral("interop_packets.json"));
    // Without this an empty or shortened fixture would let the loop pass with little or nothing
    // tested.
    ASSERT_GE(cases.size(), 7);
    for (const InteropCase& c : cases) {
        const SeedPacket packet = parsePacketString(c.packet);
        SCOPED_TRACE(packet.label.toStdString());
        // Parsing and writing must give back the identical text, not just equal fields.
        EXPECT_EQ(packetJsonText(packet), c.packet);
        EXPECT_EQ(decryptPacketNow(packet, c.password).toUtf8(), c.mnemonic.toUtf8());
    }
}

TEST(InteropTest, AnotherImplementationDecryptsOurPackets) {
    // The low iteration count keeps the test quick, and one microsecond past midnight gives a time
    // whose fraction needs leading zeros.
    const EncryptOptions quick{1000, [] { return UtcMicros{sys_days{2025y / March / 14} + 1us}; }};
    // The first member starts out as the label; the loop below passes it to the encryption and
    // then overwrites it with the finished packet.
    QList<InteropCase> cases = {
        {QString(), QStringLiteral("pw"), QStringLiteral("abandon ability able about")},
        {QStringLiteral("Été \"perso\" \\ \t"), QStringLiteral("pässwörd 🔑 "),
         QStringLiteral("Abandon  ABILITY\u00a0able 😀")},
    };
    for (InteropCase& c : cases)
        c.packet = packetJsonText(encryptSeedNow(c.mnemonic, c.password, c.packet, quick));
    // One packet with the standard 600 000 iterations, made on a worker as the screens do.
    const QString mnemonic = QStringLiteral("zoo zoo zoo zoo zoo zoo zoo zoo zoo zoo zoo wrong");
    // result() blocks until the worker is done. No options are passed, so the iteration count
    // checked next is the default.
    const SeedPacket standard =
        encryptSeed(mnemonic, QStringLiteral("standard"), QStringLiteral("Std")).result();
    ASSERT_EQ(standard.kdfIterations, 600000);
    cases.append({packetJsonText(standard), QStringLiteral("standard"), mnemonic});

    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("ours.json"));
    writeCases(path, cases);
    QProcess python;
    // Merging the channels puts Python's error output into the readAll() text shown when the exit
    // code is wrong.
    python.setProcessChannelMode(QProcess::MergedChannels);
    python.start(QStringLiteral(QUILLMARK_PYTHON),
                 {QStringLiteral("-B"), fixtures + QStringLiteral("verify_packets.py"), path});
    // Allows two minutes. It is an ASSERT because the exit status and code mean nothing while the
    // process still runs.
    ASSERT_TRUE(python.waitForFinished(120000));
    EXPECT_EQ(python.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(python.exitCode(), 0) << python.readAll().toStdString();
}
} // namespace
