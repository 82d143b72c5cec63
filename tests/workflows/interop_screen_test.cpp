// The screens against the independent implementations: a packet made on the encrypt screen
// opens with quillmark-cli and with Python's `cryptography`, and a packet made by the tool opens
// on the decrypt screen. Both sides use the full 600 000 iterations.
#include "settings/preferences.h"
#include "storage/storage_location.h"
#include "tests/workflows/screen_harness.h"
#include "ui/password_field.h"
#include "ui/secret_text_view.h"
#include "workflows/ui/decrypt_screen.h"
#include "workflows/ui/encrypt_screen.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLineEdit>
#include <QProcess>
#include <QTemporaryDir>

namespace {
// The capital and the double space are deliberate: a side that tidied up the words would return a
// different text.
const QString mnemonic = QStringLiteral(
    "Abandon  ability able about above absent absorb abstract absurd abuse access accident");
// The umlauts and the trailing space make the key depend on exact bytes: another encoding than
// UTF-8, or a trimmed password, would not open the packet.
const QString password = QStringLiteral("pässwörd with spaces ");

// `root` is declared before `app`, so it is destroyed after it and the folder outlives the screens
// that write into it.
class InteropScreenTest : public ::testing::Test {
protected:
    QTemporaryDir root;
    ScreenHarness app;

    // A fatal failure in `SetUp` keeps the test body from running, so no test works with an
    // invalid folder.
    void SetUp() override { ASSERT_TRUE(root.isValid()); }

    // Returns the full path for use as a program argument. The local `QFile` is closed on return,
    // which flushes the content before a process can read it.
    QString writeFile(const QString& name, const QByteArray& content) {
        QFile file(root.filePath(name));
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(content);
        return file.fileName();
    }
    // Runs a program to its end, feeding it `input`. Closing the write channel gives a program
    // that reads standard input its end of file; without that it could wait until the two-minute
    // limit. The returned status only tells a crash from a normal exit, so the tests read
    // `exitCode()` from the process.
    QProcess::ExitStatus run(QProcess& process, const QString& program, const QStringList& args,
                             const QByteArray& input = {}) {
        process.start(program, args);
        process.write(input);
        process.closeWriteChannel();
        EXPECT_TRUE(process.waitForFinished(120000));
        return process.exitStatus();
    }
};

TEST_F(InteropScreenTest, APacketMadeOnTheEncryptScreenOpensWithTheToolAndWithPython) {
    const QString usb = root.filePath(QStringLiteral("usb"));
    QDir(root.path()).mkpath(QStringLiteral("usb"));
    writePref(*app.prefs, prefs::storageSelectedPaths, QStringList{usb});
    auto* screen = app.open<EncryptScreen>(EncryptOptions{});
    // The extra newline in front is not part of the phrase expected back.
    app.find<TextField>(QStringLiteral("seedField"))->setText(QStringLiteral("\n") + mnemonic);
    app.find<TextField>(QStringLiteral("passwordField"))->setText(password);
    app.find<TextField>(QStringLiteral("confirmField"))->setText(password);
    app.click(QStringLiteral("encryptButton"));
    ASSERT_TRUE(app.waitFor([&] { return !app.nav.details.isEmpty(); }));
    Q_UNUSED(screen);
    const SeedPacket packet = app.nav.details.first().packet;
    EXPECT_EQ(packet.kdfIterations, 600000);
    // The path is rebuilt with the app's own naming functions, so the tool reads the file that was
    // saved, not a copy of the packet in memory.
    const QString file = packetFolderOf(usb) + QLatin1Char('/') + packetFileName(packet);

    QProcess cli;
    // The password file ends in a space and then a newline. Only the newline may be dropped when
    // it is read, or the key comes out different.
    run(cli, QStringLiteral(QUILLMARK_CLI),
        {QStringLiteral("decrypt"), file, QStringLiteral("--password-file"),
         writeFile(QStringLiteral("password.txt"), password.toUtf8() + '\n')});
    EXPECT_EQ(cli.exitCode(), 0) << cli.readAllStandardError().toStdString();
    // Trimming removes the line end of the output but leaves the double space inside the phrase to
    // be compared.
    EXPECT_EQ(QString::fromUtf8(cli.readAllStandardOutput()).trimmed(), mnemonic.trimmed());

    QFile written(file);
    ASSERT_TRUE(written.open(QIODevice::ReadOnly));
    const QJsonArray cases{
        QJsonObject{{QStringLiteral("packet"), QString::fromUtf8(written.readAll())},
                    {QStringLiteral("password"), password},
                    {QStringLiteral("mnemonic"), mnemonic}}};
    QProcess python;
    // `-B` keeps Python from writing bytecode files next to the fixtures.
    run(python, QStringLiteral(QUILLMARK_PYTHON),
        {QStringLiteral("-B"), QStringLiteral(QUILLMARK_FIXTURES "/vault/verify_packets.py"),
         writeFile(QStringLiteral("cases.json"), QJsonDocument(cases).toJson())});
    EXPECT_EQ(python.exitCode(), 0) << python.readAll().toStdString();
}

TEST_F(InteropScreenTest, APacketMadeByTheToolOpensOnTheDecryptScreen) {
    const QString out = root.filePath(QStringLiteral("out"));
    QDir(root.path()).mkpath(QStringLiteral("out"));
    QProcess cli;
    // The phrase goes in through standard input, with a closing newline that must not end up in
    // the sealed text.
    run(cli, QStringLiteral(QUILLMARK_CLI),
        {QStringLiteral("encrypt"), QStringLiteral("--out"), out, QStringLiteral("--label"),
         QStringLiteral("From the tool"), QStringLiteral("--password-file"),
         writeFile(QStringLiteral("password.txt"), password.toUtf8() + '\n')},
        mnemonic.toUtf8() + '\n');
    ASSERT_EQ(cli.exitCode(), 0) << cli.readAllStandardError().toStdString();
    const QStringList files = QDir(packetFolderOf(out)).entryList(QDir::Files);
    // Exactly one file is required, because the next step takes the first one as the packet.
    ASSERT_EQ(files.size(), 1);
    QFile file(packetFolderOf(out) + QLatin1Char('/') + files.first());
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));

    // The screen opens without a packet, so the tool's file has to come in through the clipboard,
    // pasted and then loaded, before a password can be tried.
    auto* screen = app.open<DecryptScreen>(std::optional<SeedPacket>());
    app.clipboard->text = QString::fromUtf8(file.readAll());
    app.click(QStringLiteral("pasteButton"));
    app.click(QStringLiteral("loadButton"));
    auto* field = app.find<PasswordField>(QStringLiteral("decryptPassword"));
    field->setText(password);
    // The key goes to the inner line edit, as when a user presses Return there, so submitting by
    // keyboard is covered too.
    QTest::keyClick(field->lineEdit(), Qt::Key_Return);
    ASSERT_TRUE(app.waitFor([&] { return !screen->isBusy(); }));
    // Compared without trimming: the capital and double space must survive, and the newline fed to
    // the tool must be gone.
    EXPECT_EQ(app.find<SecretTextView>(QStringLiteral("revealedMnemonic"))->secret(), mnemonic);
}
} // namespace
