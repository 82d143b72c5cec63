// scan, and every reading command given a photo or a PDF of a sheet instead of packet text.
#include "browse/sheet_common.h"
#include "cli_fixtures.h"
#include "cli_photos.h"
#include "tests/sheet_photos/hostile_files.h"
#include "tests/support/qr_sheet_images.h"
#include "vault/packet_strings.h"

#include <QBuffer>
#include <QImage>
#include <QPainter>

namespace {

// The texts are built from the packets above them, so the order of these members matters. Each
// test makes new packets, and the accent in the first label takes non-ASCII text through the QR
// codes.
class ScanCliTest : public CliTest {
protected:
    SeedPacket first = corePacket(QStringLiteral("Coffre été"));
    SeedPacket second = corePacket(QStringLiteral("Cold wallet"));
    QString firstText = packetJsonText(first);
    QString secondText = packetJsonText(second);
};

TEST_F(ScanCliTest, PrintsEachPacketFoundOnceAsItsFileHoldsIt) {
    // Four codes in two photos: two packets, a code that is no packet, and the second packet
    // again. Two lines are expected, so a repeat in another file is dropped and "hello" is passed
    // over.
    const QString both = writeFile(QStringLiteral("both.png"),
                                   photoOfCodes({firstText, QStringLiteral("hello"), secondText}));
    const QString again = writeFile(QStringLiteral("again.png"), photoOfCodes({secondText}));

    const CliRun run = runCli({"scan", both, again});

    EXPECT_EQ(run.exitCode, 0) << run.err.constData();
    QStringList lines = QString::fromUtf8(run.out).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    // Both lists are sorted because the order in which codes are found in an image is not part of
    // what is tested.
    lines.sort();
    QStringList expected{firstText, secondText};
    expected.sort();
    EXPECT_EQ(lines, expected);
    EXPECT_TRUE(run.out.endsWith('\n'));
}

// A photo of many sheets: every packet is printed, and standard error counts the codes read so
// that a subset is never taken for the whole.
TEST_F(ScanCliTest, EveryPacketOfAPhotoOfManySheetsIsPrintedAndTheCodesAreCounted) {
    for (const int count : {4, 9, 20}) {
        SCOPED_TRACE(count);
        QStringList expected;
        for (const SeedPacket& packet : sheetPackets(count))
            expected.append(packetJsonText(packet));
        // One code more than there are packets, so that the two numbers in the message differ.
        const QString photo = writeFile(QStringLiteral("sheets.png"),
                                        qrGridPng(expected + QStringList{QStringLiteral("menu")}));

        const CliRun run = runCli({"scan", photo});

        EXPECT_EQ(run.exitCode, 0) << run.err.constData();
        QStringList lines = QString::fromUtf8(run.out).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
        lines.sort();
        expected.sort();
        EXPECT_EQ(lines, expected);
        // With 9 packets, for example, the text after the file name is "10 QR code(s) read, 9 of
        // them packet(s)".
        EXPECT_TRUE(run.err.contains(QStringLiteral("%1: %2 QR code(s) read, %3 of them packet(s)")
                                         .arg(photo)
                                         .arg(count + 1)
                                         .arg(count)
                                         .toUtf8()))
            << run.err.constData();
    }
}

// A label is outside text: its control characters and direction overrides never reach the
// terminal raw, and the line printed still reads back as the very same packet.
TEST_F(ScanCliTest, ControlCharactersOfALabelArePrintedAsJsonEscapes) {
    // U+202E reverses the text after it, so a name ending in "gpj.exe" can look like one ending in
    // "exe.jpg". U+009B followed by "2J" clears the screen on terminals that accept the
    // one-character form, and the last part sets the window title.
    const SeedPacket packet =
        corePacket(QStringLiteral("Ledger\u202Egpj.exe \u009B2J\x1b]0;owned\x07"));
    const QString photo =
        writeFile(QStringLiteral("sheet.png"), photoOfCodes({packetJsonText(packet)}));

    const CliRun run = runCli({"scan", photo});

    EXPECT_EQ(run.exitCode, 0) << run.err.constData();
    // Searches for the UTF-8 bytes, since U+009B, for one, is printed as two bytes when it is not
    // escaped.
    for (const QString& raw : {QStringLiteral("\u202E"), QStringLiteral("\u009B"),
                               QStringLiteral("\x1b"), QStringLiteral("\x07")})
        EXPECT_FALSE(run.out.contains(raw.toUtf8())) << raw.toStdString();
    EXPECT_TRUE(run.out.contains("Ledger\\u202egpj.exe \\u009b2J\\u001b]0;owned\\u0007"))
        << run.out.constData();
    // trimmed() takes off the line break scan adds. Comparing the two JSON texts covers every
    // field they hold, with the label back in its raw form.
    EXPECT_EQ(packetJsonText(parsePacketString(QString::fromUtf8(run.out).trimmed())),
              packetJsonText(packet));
}

TEST_F(ScanCliTest, ExitStatusSaysWhetherAPacketWasFoundOrAFileWasUnreadable) {
    const QString packetPhoto = writeFile(QStringLiteral("sheet.png"), photoOfCodes({firstText}));
    const QString otherCode =
        writeFile(QStringLiteral("menu.png"), photoOfCodes({QStringLiteral("https://x.org")}));
    // Packet text is what the other reading commands accept, but scan takes images and PDFs only.
    const QString text = packetFile(first);
    const QString missing = path(QStringLiteral("missing.jpg"));
    // The second number is the count of passes that the error message below must repeat.
    const QString endless = writeFile(QStringLiteral("scans.jpg"), jpegOfEmptyScans(7000, 20'000));
    // Exit code 1 means the files were readable but held no packet; 2 means bad usage or a file
    // that could not be read. One unreadable file is enough for 2, even though the packet from the
    // good photo is still printed.
    const struct {
        const char* name;
        QStringList arguments;
        int exitCode;
        QByteArray out;
        QByteArray err;
    } cases[] = {
        {"a QR code that is no packet", {"scan", otherCode}, 1, "", "no packet found"},
        {"no file", {"scan"}, 2, "", "scan needs at least one FILE"},
        {"a missing file beside a good one",
         {"scan", missing, packetPhoto},
         2,
         firstText.toUtf8() + '\n',
         missing.toUtf8()},
        {"packet text, not an image", {"scan", text}, 2, "", "neither an image"},
        {"a JPEG of thousands of empty scans", {"scan", endless}, 2, "", "made of 20000 passes"},
    };
    for (const auto& [name, arguments, exitCode, out, err] : cases) {
        SCOPED_TRACE(name);
        const CliRun run = runCli(arguments);
        EXPECT_EQ(run.exitCode, exitCode) << run.err.constData();
        // The whole output is compared, so a message that strays from standard error to standard
        // output fails the test.
        EXPECT_EQ(run.out, out);
        EXPECT_TRUE(run.err.contains(err)) << run.err.constData();
    }
}

TEST_F(ScanCliTest, EveryReadingCommandTakesAPhotoOfTheSheet) {
    const QString photo = writeFile(QStringLiteral("sheet.png"), photoOfCodes({firstText}));
    const QString password = passwordFile();
    // The transcription command compares a copy with the sheet. This copy is the packet's own
    // text, wrapped into lines, so every line should match.
    const QString copy = writeFile(QStringLiteral("copy.txt"), wrapPacketText(firstText).toUtf8());
    const QString store = path(QStringLiteral("store"));
    // The target of import is created here, before the tool runs.
    QDir().mkpath(store);
    // Only one row uses standard input, and it sends the bytes of the photo itself. The passwords
    // come from a file, which leaves that stream free.
    const struct {
        const char* name;
        QStringList arguments;
        QByteArray input;
        QByteArray out;
    } cases[] = {
        {"inspect", {"inspect", photo}, {}, "Label      Coffre été"},
        {"inspect from standard input", {"inspect", "-"}, photoOfCodes({firstText}), "Coffre été"},
        {"verify", {"verify", photo, "--password-file", password}, {}, "ok"},
        {"decrypt", {"decrypt", photo, "--password-file", password}, {}, testMnemonic.toUtf8()},
        {"sheet", {"sheet", photo, "--html", "--out", path("sheet.html")}, {}, "sheet.html"},
        {"transcription", {"transcription", photo, copy}, {}, "lines match"},
        {"import", {"import", photo, "--to", store}, {}, "1 seed(s) imported"},
    };
    for (const auto& [name, arguments, input, out] : cases) {
        SCOPED_TRACE(name);
        const CliRun run = runCli(arguments, input);
        EXPECT_EQ(run.exitCode, 0) << run.err.constData();
        EXPECT_TRUE(run.out.contains(out)) << run.out.constData();
    }
    // Import places the packet in this subfolder of the location, not in the location itself.
    QDir packets(store + QStringLiteral("/.quillmark"));
    const QStringList files = packets.entryList(QDir::Files);
    ASSERT_EQ(files.size(), 1);
    QFile imported(packets.filePath(files.first()));
    ASSERT_TRUE(imported.open(QIODevice::ReadOnly));
    // The imported file holds the text of the QR code byte for byte: it is neither sealed again
    // nor reformatted.
    EXPECT_EQ(imported.readAll(), firstText.toUtf8());
}

TEST_F(ScanCliTest, APhotoWithoutAPacketSaysWhatHelps) {
    const QString photo =
        writeFile(QStringLiteral("menu.png"), photoOfCodes({QStringLiteral("https://x.org")}));
    const CliRun run = runCli({"inspect", photo});
    // The same kind of photo gives 1 with scan, which searched and found nothing. For inspect the
    // packet is a needed input, so its absence gives 2.
    EXPECT_EQ(run.exitCode, 2);
    EXPECT_TRUE(run.err.contains("no packet found in the QR codes of " + photo.toUtf8() +
                                 "; photograph the whole QR code"))
        << run.err.constData();
}

} // namespace
