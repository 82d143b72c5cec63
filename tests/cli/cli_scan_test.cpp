// scan, and every reading command given a photo or a PDF of a sheet instead of packet text.
#include "browse/sheet_common.h"
#include "cli_fixtures.h"
#include "cli_photos.h"

#include <QBuffer>
#include <QImage>
#include <QPainter>

namespace {

class ScanCliTest : public CliTest {
protected:
    SeedPacket first = corePacket(QStringLiteral("Coffre été"));
    SeedPacket second = corePacket(QStringLiteral("Cold wallet"));
    QString firstText = packetJsonText(first);
    QString secondText = packetJsonText(second);
};

TEST_F(ScanCliTest, PrintsEachPacketFoundOnceAsItsFileHoldsIt) {
    const QString both = writeFile(QStringLiteral("both.png"),
                                   photoOfCodes({firstText, QStringLiteral("hello"), secondText}));
    const QString again = writeFile(QStringLiteral("again.png"), photoOfCodes({secondText}));

    const CliRun run = runCli({"scan", both, again});

    EXPECT_EQ(run.exitCode, 0) << run.err.constData();
    QStringList lines = QString::fromUtf8(run.out).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    lines.sort();
    QStringList expected{firstText, secondText};
    expected.sort();
    EXPECT_EQ(lines, expected);
    EXPECT_TRUE(run.out.endsWith('\n'));
}

TEST_F(ScanCliTest, ExitStatusSaysWhetherAPacketWasFoundOrAFileWasUnreadable) {
    const QString packetPhoto = writeFile(QStringLiteral("sheet.png"), photoOfCodes({firstText}));
    const QString otherCode =
        writeFile(QStringLiteral("menu.png"), photoOfCodes({QStringLiteral("https://x.org")}));
    const QString text = packetFile(first);
    const QString missing = path(QStringLiteral("missing.jpg"));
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
    };
    for (const auto& [name, arguments, exitCode, out, err] : cases) {
        SCOPED_TRACE(name);
        const CliRun run = runCli(arguments);
        EXPECT_EQ(run.exitCode, exitCode) << run.err.constData();
        EXPECT_EQ(run.out, out);
        EXPECT_TRUE(run.err.contains(err)) << run.err.constData();
    }
}

TEST_F(ScanCliTest, EveryReadingCommandTakesAPhotoOfTheSheet) {
    const QString photo = writeFile(QStringLiteral("sheet.png"), photoOfCodes({firstText}));
    const QString password = passwordFile();
    const QString copy = writeFile(QStringLiteral("copy.txt"), wrapPacketText(firstText).toUtf8());
    const QString store = path(QStringLiteral("store"));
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
    QDir packets(store + QStringLiteral("/.quillmark"));
    const QStringList files = packets.entryList(QDir::Files);
    ASSERT_EQ(files.size(), 1);
    QFile imported(packets.filePath(files.first()));
    ASSERT_TRUE(imported.open(QIODevice::ReadOnly));
    EXPECT_EQ(imported.readAll(), firstText.toUtf8());
}

TEST_F(ScanCliTest, APhotoWithoutAPacketSaysWhatHelps) {
    const QString photo =
        writeFile(QStringLiteral("menu.png"), photoOfCodes({QStringLiteral("https://x.org")}));
    const CliRun run = runCli({"inspect", photo});
    EXPECT_EQ(run.exitCode, 2);
    EXPECT_TRUE(run.err.contains("no packet found in the QR codes of " + photo.toUtf8() +
                                 "; photograph the whole QR code"))
        << run.err.constData();
}

} // namespace
