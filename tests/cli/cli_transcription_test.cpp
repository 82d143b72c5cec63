/*
 * Runs the transcription command on a packet file and a text file that plays the copy made by
 * hand, and checks the line-by-line report. The fixture wraps the packet's JSON text into lines; a
 * test alters that text and passes it to check(), which writes both files and runs the tool. Exit
 * code 0 means the lines match, 1 that a line differs, is missing or is extra, and 2 that the
 * input could not be used.
 */
#include "browse/sheet_common.h"
#include "cli_fixtures.h"

namespace {
// A label long enough that the packet's text block runs over several lines.
const QString longLabel = QStringLiteral("Cold storage wallet kept in the second drawer at home");

class TranscriptionCliTest : public CliTest {
protected:
    SeedPacket packet = corePacket(longLabel);
    // Built from packet, so it has to stay declared after it: members are initialised in
    // declaration order.
    QString handCopy = wrapPacketText(packetJsonText(packet));

    CliRun check(const QByteArray& copy) {
        const QString packetPath = packetFile(packet);
        return runCli({QStringLiteral("transcription"), packetPath,
                       writeFile(QStringLiteral("copy.txt"), copy)});
    }
};

TEST_F(TranscriptionCliTest, AnExactCopyWithCrlfAndTrailingSpacesMatches) {
    QByteArray copy = handCopy.toUtf8();
    copy.replace("\n", "  \r\n");
    const CliRun run = check(copy);
    EXPECT_EQ(run.exitCode, 0) << run.err.constData();
    EXPECT_TRUE(run.out.contains("line 1: ok\n")) << run.out.constData();
    EXPECT_TRUE(run.out.contains("lines match\n")) << run.out.constData();
}

TEST_F(TranscriptionCliTest, AWrongCharacterOnLineThreeIsNamedWithItsColumn) {
    QStringList lines = handCopy.split(QLatin1Char('\n'));
    ASSERT_GE(lines.size(), 3);
    lines[2][6] = lines[2][6] == QLatin1Char('Q') ? QLatin1Char('R') : QLatin1Char('Q');
    const CliRun run = check(lines.join(QLatin1Char('\n')).toUtf8());
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_TRUE(run.out.contains("line 3: differs from column 7\n")) << run.out.constData();
    EXPECT_TRUE(run.out.contains("1 of ")) << run.out.constData();
}

TEST_F(TranscriptionCliTest, MissingAndExtraLinesAreReported) {
    QStringList lines = handCopy.split(QLatin1Char('\n'));
    const qsizetype count = lines.size();
    lines.removeLast();
    CliRun run = check(lines.join(QLatin1Char('\n')).toUtf8());
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_TRUE(run.out.contains(QStringLiteral("line %1: missing\n").arg(count).toUtf8()));

    run = check(handCopy.toUtf8() + "\nstray words\n");
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_TRUE(run.out.contains(QStringLiteral("line %1: extra\n").arg(count + 1).toUtf8()));
}

TEST_F(TranscriptionCliTest, BadUsageExitsWithTwo) {
    const QString packetPath = packetFile(packet);
    // No text file, one that was not written, and bytes that cannot occur in UTF-8.
    for (const QStringList& arguments :
         {QStringList{QStringLiteral("transcription"), packetPath},
          QStringList{QStringLiteral("transcription"), packetPath, path(QStringLiteral("none"))},
          QStringList{QStringLiteral("transcription"), packetPath,
                      writeFile(QStringLiteral("bin"), QByteArray("\xff\xfe", 2))}}) {
        const CliRun run = runCli(arguments);
        EXPECT_EQ(run.exitCode, 2) << arguments.join(QLatin1Char(' ')).toStdString();
        EXPECT_FALSE(run.err.isEmpty());
    }
    const CliRun help = runCli({QStringLiteral("transcription"), QStringLiteral("--help")});
    EXPECT_EQ(help.exitCode, 0);
    EXPECT_TRUE(help.out.contains("Usage: quillmark-cli transcription PACKET TEXTFILE"));
}
} // namespace
