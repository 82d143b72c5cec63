/*
 * Checks the command that turns one packet into a printable sheet, as HTML or PDF, in one of three
 * languages. The tests build packets, pass them in a file or on standard input, and then judge the
 * exit code, the path printed on standard output and the file found on disk. The target may be a
 * file path or an existing folder, in which case the command picks the name itself. Requests that
 * are incomplete or contradictory must exit with 2 and leave no file behind.
 */
#include "cli_fixtures.h"

#include <QFileInfo>
#include <QProcess>

namespace {
// Needs the pdftotext program on the search path. The final "-" sends the text to standard output,
// and UTF-8 is requested so that accented letters match the literals in the tests. waitForFinished
// also returns false when the program could not be started or runs past its time limit.
QByteArray pdfText(const QString& file) {
    QProcess pdftotext;
    pdftotext.start(QStringLiteral("pdftotext"),
                    {QStringLiteral("-enc"), QStringLiteral("UTF-8"), file, QStringLiteral("-")});
    EXPECT_TRUE(pdftotext.waitForFinished());
    return pdftotext.readAllStandardOutput();
}

using SheetTest = CliTest;

TEST_F(SheetTest, WritesTheSheetOfTheChosenPacketInTheChosenLanguage) {
    const SeedPacket first = corePacket(QStringLiteral("first"));
    // The chosen packet is the second one in the file, so a command that ignored --id and took the
    // first would fail the checks on both ids.
    const SeedPacket second = corePacket(QStringLiteral("Cold wallet"));
    const QString backup =
        writeFile(QStringLiteral("backup.qmv1"), jsonLine(first) + jsonLine(second));
    // The first case gives no language and expects French. The others cover both spellings of the
    // option, with a space and with an equals sign. The two HTML cases share one output path, so
    // the second must replace the sheet written by the first.
    const struct {
        QStringList options;
        bool pdf;
        const char* exportedOn;
    } cases[] = {
        {{"--html"}, false, "Exporté le"},
        {{"--html", "--lang", "en"}, false, "Exported on"},
        {{"--lang=es", "--pdf"}, true, "Exportado el"},
    };
    for (const auto& sheet : cases) {
        const QString out =
            path(sheet.pdf ? QStringLiteral("sheet.pdf") : QStringLiteral("sheet.html"));
        const CliRun run =
            runCli(QStringList{"sheet", backup, "--id", second.id, "--out", out} + sheet.options);
        ASSERT_EQ(run.exitCode, 0) << run.err.constData();
        EXPECT_EQ(run.out, out.toUtf8() + '\n');
        QFile written(out);
        ASSERT_TRUE(written.open(QIODevice::ReadOnly));
        const QByteArray bytes = written.readAll();
        // Text inside a PDF is not stored as plain bytes, so it is extracted first, while the
        // signature at the start of the file is checked on the raw bytes.
        const QByteArray text = sheet.pdf ? pdfText(out) : bytes;
        EXPECT_TRUE(bytes.startsWith(sheet.pdf ? "%PDF-" : "<!DOCTYPE html")) << out.toStdString();
        EXPECT_TRUE(text.contains(sheet.exportedOn)) << text.constData();
        EXPECT_TRUE(text.contains(second.id.toUtf8()));
        EXPECT_FALSE(text.contains(first.id.toUtf8()));
    }
}

TEST_F(SheetTest, FolderReceivesTheSheetUnderTheAppsName) {
    const QString folder = path(QStringLiteral("sheets"));
    QDir().mkpath(folder);
    // With one packet on standard input, neither a file nor --id is needed.
    const CliRun run = runCli({"sheet", "--html", "--out", folder},
                              packetJsonText(corePacket(QStringLiteral("Cold wallet"))).toUtf8());
    ASSERT_EQ(run.exitCode, 0) << run.err.constData();
    const QStringList files = QDir(folder).entryList(QDir::Files);
    ASSERT_EQ(files.size(), 1);
    EXPECT_TRUE(files.first().startsWith(QStringLiteral("quillmark_cold_wallet_")));
    EXPECT_TRUE(files.first().endsWith(QStringLiteral(".html")));
}

// The folder of --out is the user's own choice: a link on the way is followed, but a missing
// folder is never made (it may be the mount point of an unplugged drive).
TEST_F(SheetTest, TheFolderOfOutMustExistAndMayBeALink) {
    const QString folder = path(QStringLiteral("sheets"));
    QDir().mkpath(folder);
    ASSERT_TRUE(QFile::link(folder, path(QStringLiteral("linked"))));
    // The first two cases end in the same real folder through the link, once under a given name
    // and once under a name the command chooses.
    const struct {
        QString out;
        int exitCode;
    } cases[] = {
        {path(QStringLiteral("linked/sheet.html")), 0},
        {path(QStringLiteral("linked")), 0},
        {path(QStringLiteral("missing/sheet.html")), 1},
    };
    for (const auto& c : cases) {
        const CliRun run =
            runCli({"sheet", "--html", "--out", c.out},
                   packetJsonText(corePacket(QStringLiteral("Cold wallet"))).toUtf8());
        EXPECT_EQ(run.exitCode, c.exitCode) << c.out.toStdString() << run.err.constData();
    }
    // Counting in the real folder shows that both sheets went through the link: sheet.html and the
    // one named by the command.
    EXPECT_EQ(QDir(folder).entryList(QDir::Files).size(), 2);
    EXPECT_FALSE(QFileInfo::exists(path(QStringLiteral("missing"))));
}

// A file name may take 255 bytes; a long label is cut to fit, its temporary file included.
TEST_F(SheetTest, ALongLabelIsCutToFitTheFileName) {
    const QString folder = path(QStringLiteral("sheets"));
    QDir().mkpath(folder);
    // 12 characters repeated 30 times make 360, well over the 255 bytes a name may have.
    const QString label = QStringLiteral("Cold wallet ").repeated(30);
    for (const char* kind : {"--html", "--pdf"}) {
        const CliRun run =
            runCli({"sheet", kind, "--out", folder}, packetJsonText(corePacket(label)).toUtf8());
        ASSERT_EQ(run.exitCode, 0) << kind << run.err.constData();
        const QString name = QFileInfo(QString::fromUtf8(run.out).trimmed()).fileName();
        EXPECT_TRUE(name.startsWith(QStringLiteral("quillmark_cold_wallet_cold_wallet_")));
        // The 4 leaves room for what the temporary file adds to the name, so the sheet's own name
        // may take at most 251 bytes.
        EXPECT_LE(name.toUtf8().size() + 4, 255) << name.toStdString();
    }
}

TEST_F(SheetTest, RefusesUnclearRequests) {
    const QString file = packetFile(corePacket(QStringLiteral("main")));
    // The path is shared by the cases and checked after each one, so a refusal that came only
    // after writing would be noticed.
    const QString out = path(QStringLiteral("sheet"));
    const struct {
        QStringList arguments;
        const char* message;
    } cases[] = {
        {{"sheet", file, "--out", out}, "choose one of --html and --pdf"},
        {{"sheet", file, "--html", "--pdf", "--out", out}, "choose one of --html and --pdf"},
        {{"sheet", file, "--html"}, "sheet needs --out PATH"},
        {{"sheet", file, "--pdf", "--out", out, "--lang", "de"}, "--lang takes fr, en or es"},
    };
    for (const auto& request : cases) {
        const CliRun run = runCli(request.arguments);
        EXPECT_EQ(run.exitCode, 2) << request.message;
        EXPECT_TRUE(run.err.contains(request.message)) << run.err.constData();
        EXPECT_FALSE(QFile::exists(out));
    }
}
} // namespace
