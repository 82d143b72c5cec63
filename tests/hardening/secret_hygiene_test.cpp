/*
 * Runs the cipher on freshly made random secrets and then searches the process's memory for
 * leftovers, checks that error messages quote no secret, and scans the source tree for logging
 * calls. In the memory test, one object supplies the secrets and the address ranges of its own
 * buffers. The operation runs, the ranges of its result and of the re-derived key are added, and
 * the scan reports any match outside them. The other two tests need no scan: one compares
 * exception text with the secrets, the other matches a pattern against each source line.
 */
#include "tests/hardening/secret_needles.h"
#include "vault/packet_cipher.h"

#include <QDirIterator>
#include <QFile>
#include <QRegularExpression>

#include <gtest/gtest.h>

#include <functional>

namespace {
const EncryptOptions quick{1000, systemUtcNow};

// Secrets the test itself holds (as needles and as the operation's inputs and outputs) are
// legitimate copies; everything else found in memory is a buffer someone forgot to wipe.
struct Secrets {
    // Members are initialised in declaration order, so the UTF-8 forms must stay above the
    // QStrings built from them.
    QByteArray passwordUtf8 = uniqueSecret("password");
    QByteArray mnemonicUtf8 = uniqueSecret("abandon ability able about above absent absorb");
    QString password = QString::fromUtf8(passwordUtf8);
    QString mnemonic = QString::fromUtf8(mnemonicUtf8);

    // The ranges are plain addresses into this object's buffers and the given texts, so they hold
    // only while those strings stay alive and unmodified. A text that detached or reallocated
    // after this call would be reported as a leftover copy.
    QList<AddressRange> held(const QList<const QString*>& texts = {}) const {
        QList<AddressRange> ranges = {
            AddressRange::of(passwordUtf8.constData(), passwordUtf8.size()),
            AddressRange::of(mnemonicUtf8.constData(), mnemonicUtf8.size()), heldBy(password),
            heldBy(mnemonic)};
        for (const QString* text : texts)
            ranges.append(heldBy(*text));
        return ranges;
    }
};

// After encrypting and decrypting, neither the password, nor the mnemonic, nor the derived key
// is left in any buffer of the process other than the caller's own inputs and result.
struct CipherRun {
    const char* name;
    std::function<QString(const Secrets&, const SeedPacket&)> decrypt;
};

class SecretHygieneTest : public ::testing::TestWithParam<CipherRun> {};

// The secrets, the decrypted text and the key all stay alive until the scan ends, because their
// ranges must still describe the same buffers when memory is read.
TEST_P(SecretHygieneTest, NoCopyOfASecretOutlivesTheOperation) {
    const Secrets secrets;
    const SeedPacket packet =
        encryptSeedNow(secrets.mnemonic, secrets.password, QStringLiteral("label"), quick);
    const QString decrypted = GetParam().decrypt(secrets, packet);
    ASSERT_EQ(decrypted, secrets.mnemonic);
    // Encryption does not hand its key back, so the same key is derived again from the password
    // with the packet's own salt and iteration count. This adds one legitimate copy, which is why
    // its range is appended below.
    const SecretBytes key = deriveKey(
        secrets.password, QByteArray::fromBase64(packet.salt.toLatin1()), packet.kdfIterations);

    QList<AddressRange> held = secrets.held({&decrypted});
    held.append(AddressRange::of(key.data(), key.size()));
    // A QString holds UTF-16 while other buffers may hold UTF-8, so each text is searched in both
    // forms. The check drops the first 8 bytes of every needle: for the UTF-8 password that
    // removes exactly "password" and leaves the space and 24 random hex digits, so the bare word
    // elsewhere in memory cannot match.
    expectNoCopies({{"derived key", key.view()},
                    {"UTF-8 password", secrets.passwordUtf8},
                    {"UTF-8 mnemonic", secrets.mnemonicUtf8},
                    {"UTF-16 password", utf16(secrets.password)},
                    {"UTF-16 mnemonic", utf16(secrets.mnemonic)}},
                   held);
}

INSTANTIATE_TEST_SUITE_P(
    Cipher, SecretHygieneTest,
    ::testing::Values(CipherRun{"OnTheCallingThread",
                                [](const Secrets& s, const SeedPacket& p) {
                                    return decryptPacketNow(p, s.password);
                                }},
                      CipherRun{"OnAWorker",
                                [](const Secrets& s, const SeedPacket& p) {
                                    // Fetching the result here means the scan starts only after
                                    // the worker has delivered its answer.
                                    return decryptPacket(p, s.password).result();
                                }}),
    [](const ::testing::TestParamInfo<CipherRun>& info) { return std::string(info.param.name); });

// The cipher's failures carry no secret in their message, whatever went wrong.
TEST(SecretHygieneErrorsTest, CipherErrorsNeverQuoteTheSecrets) {
    const Secrets secrets;
    const SeedPacket packet =
        encryptSeedNow(secrets.mnemonic, secrets.password, QStringLiteral("label"), quick);
    // Each broken packet differs from the valid one in a single field, so the failure comes from
    // that field while the password stays correct.
    SeedPacket damaged = packet;
    damaged.nonce = QStringLiteral("not base64");
    SeedPacket noIterations = packet;
    noIterations.kdfIterations = 0;
    // The wrong password is the real one plus one character, so a message that quoted the
    // attempted password would still contain the secret and be caught. The worker case expects the
    // failure to surface on this thread when the result is fetched.
    const std::pair<const char*, std::function<void()>> failures[] = {
        {"wrong password", [&] { decryptPacketNow(packet, secrets.password + QLatin1Char('x')); }},
        {"damaged packet", [&] { decryptPacketNow(damaged, secrets.password); }},
        {"no iterations", [&] { decryptPacketNow(noIterations, secrets.password); }},
        {"on a worker", [&] { decryptPacket(damaged, secrets.password).result(); }},
        {"encryption refused",
         [&] {
             encryptSeedNow(secrets.mnemonic, secrets.password, QString(), {0, systemUtcNow});
         }},
    };
    // A case that throws nothing is recorded as a failure, since otherwise its message checks
    // would be skipped unnoticed. The loop then carries on with the remaining cases.
    for (const auto& [what, fail] : failures) {
        try {
            fail();
            ADD_FAILURE() << what << ": no error";
        } catch (const std::exception& error) {
            const QByteArray message(error.what());
            EXPECT_FALSE(message.contains(secrets.passwordUtf8)) << what << ": " << error.what();
            EXPECT_FALSE(message.contains(secrets.mnemonicUtf8)) << what << ": " << error.what();
        }
    }
}

// Nothing is logged anywhere, so nothing secret can be: no logging, console or environment
// writes in the product's sources (the command-line tool prints by design and is checked by
// its own tests).
TEST(SecretHygieneSourcesTest, ProductCodeNeitherLogsNorWritesTheEnvironment) {
    // The leading word boundary keeps longer names out: "snprintf(" does not match "printf(",
    // because no boundary lies between the "n" and the "p". Functions count only when followed by
    // an opening parenthesis, and the streams only with their std:: prefix. Comments are matched
    // like code, as the text is not parsed.
    static const QRegularExpression forbidden(QStringLiteral(
        R"(\b(qDebug|qInfo|qWarning|qCritical|QMessageLogger|qputenv|setenv|putenv|syslog|)"
        R"(printf|fprintf|puts)\s*\(|std::(cout|cerr|clog)\b)"));
    // The anchor limits the exclusion to top-level folders: "tests/a.cpp" is skipped, but
    // "ui/tests/a.cpp" would be scanned.
    static const QRegularExpression skippedFolders(
        QStringLiteral("^(build|tests|bench|fuzz|cli|scripts|assets|docs)/"));
    // The trailing slash is counted in root.size(), so the paths cut below begin without a slash,
    // as the anchored folder pattern requires.
    const QString root = QStringLiteral(QUILLMARK_SOURCE_DIR) + QLatin1Char('/');
    QStringList offenders;
    QDirIterator it(root, {QStringLiteral("*.cpp"), QStringLiteral("*.h")}, QDir::Files,
                    QDirIterator::Subdirectories);
    int scanned = 0;
    while (it.hasNext()) {
        const QString relative = it.next().mid(root.size());
        if (skippedFolders.match(relative).hasMatch())
            continue;
        QFile file(it.filePath());
        ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << relative.toStdString();
        ++scanned;
        int lineNumber = 0;
        for (const QByteArray& line : file.readAll().split('\n')) {
            ++lineNumber;
            if (forbidden.match(QString::fromUtf8(line)).hasMatch())
                offenders.append(QStringLiteral("%1:%2").arg(relative).arg(lineNumber));
        }
    }
    // A wrong source directory would yield no files and hence no offenders, so a minimum number of
    // scanned files keeps the test from passing on nothing.
    EXPECT_GT(scanned, 20);
    EXPECT_TRUE(offenders.isEmpty()) << offenders.join(QLatin1Char(' ')).toStdString();
}

} // namespace
