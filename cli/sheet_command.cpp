/*
 * Carries out the sheet command: it takes one packet from the input, renders it as an HTML or PDF
 * document and writes that to disk. sheetCommand describes the command and names runSheet as its
 * handler; runSheet settles the options first, then reads the packet, builds the whole document in
 * memory, works out the path and writes. The language is global state that has to be set before
 * buildSheet, which takes no language argument. A SheetError or FileError becomes a CliError with
 * ExitCode::failed, while wrong options give usage errors.
 */
#include "browse/html_sheet.h"
#include "browse/pdf_sheet.h"
#include "browse/qr_png.h"
#include "browse/sheet_common.h"
#include "cli/command.h"
#include "cli/console.h"
#include "cli/packet_input.h"
#include "i18n/translate.h"
#include "storage/file_layer.h"

#include <QDir>
#include <QFileInfo>

namespace {
const OptionSpec htmlOption{QStringLiteral("--html"), false};
const OptionSpec pdfOption{QStringLiteral("--pdf"), false};
const OptionSpec langOption{QStringLiteral("--lang"), true};

// The app's default language, used by the sheets it prints before any choice is made.
const QString defaultLanguage = QStringLiteral("fr");

struct SheetKind {
    bool html = false;
    QString extension;
};

SheetKind sheetKind(const ParsedArguments& arguments) {
    const bool html = arguments.has(htmlOption.name);
    // Equal answers mean both options or neither, so one test refuses both mistakes.
    if (html == arguments.has(pdfOption.name))
        throw usageError(QStringLiteral("choose one of --html and --pdf"));
    return {html, html ? QStringLiteral(".html") : QStringLiteral(".pdf")};
}

QString sheetLanguage(const ParsedArguments& arguments) {
    // Compared exactly as typed, so FR is refused.
    const QString language = arguments.value(langOption.name).value_or(defaultLanguage);
    if (language != QLatin1String("fr") && language != QLatin1String("en") &&
        language != QLatin1String("es"))
        throw usageError(QStringLiteral("--lang takes fr, en or es"));
    return language;
}

// The same QR sizes and documents as the app's export.
QByteArray buildSheet(const SeedPacket& packet, const SheetKind& kind) {
    try {
        const QString packetText = packetJsonText(packet);
        if (kind.html) {
            // The HTML page carries the image inside itself as Base64 text, which is plain ASCII,
            // so fromLatin1 loses nothing.
            const QByteArray png = renderQrPng(packetText, 1440);
            return buildHtmlSheet(packet, QString::fromLatin1(png.toBase64()), appVersion())
                .toUtf8();
        }
        return buildPdfSheet(packet, renderQrPng(packetText, 1200));
    } catch (const SheetError& failure) {
        throw CliError(ExitCode::failed, QStringLiteral("cannot build the sheet: ") +
                                             QString::fromUtf8(failure.what()));
    }
}

// An existing folder receives the file under the name the app gives it.
QString targetPath(const QString& out, const SeedPacket& packet, const SheetKind& kind) {
    // Only a folder that exists counts. Any other path is used as given: its extension is not
    // compared with the kind, so --pdf --out a.html writes a PDF to a.html.
    if (QFileInfo(out).isDir())
        return QDir(out).filePath(sheetFileName(packet, kind.extension));
    return out;
}

ExitCode runSheet(const ParsedArguments& arguments) {
    const SheetKind kind = sheetKind(arguments);
    const std::optional<QString> out = arguments.value(outOption.name);
    if (!out || out->isEmpty())
        throw usageError(QStringLiteral("sheet needs --out PATH"));
    const QString language = sheetLanguage(arguments);
    const InputPackets input = readInputPackets(arguments.input);
    // Comes before the choice, so that the warning is out even if choosePacket throws.
    warnAboutDamagedLines(input);
    const SeedPacket& packet = choosePacket(input, arguments.value(idOption.name));
    setLanguage(language);
    // Complete before the target is touched: a sheet that cannot be built leaves a file already at
    // the path as it was.
    const QByteArray document = buildSheet(packet, kind);
    const QString path = targetPath(*out, packet, kind);
    try {
        diskFiles().writeAtomically(path, document);
    } catch (const FileError& failure) {
        throw CliError(ExitCode::failed, QString::fromUtf8(failure.what()));
    }
    // Only reached after the write. For a folder, this is how the caller learns the name that
    // sheetFileName chose.
    writeOut(path + QLatin1Char('\n'));
    return ExitCode::success;
}
} // namespace

// The help repeats the languages and the default that sheetLanguage applies, so a new language has
// to be added to both.
Command sheetCommand() {
    return {QStringLiteral("sheet"),
            QStringLiteral("write the HTML or PDF export sheet of one packet"),
            QStringLiteral(
                "Usage: quillmark-cli sheet [FILE|-] (--html | --pdf) --out PATH [--id ID]\n"
                "                           [--lang fr|en|es]\n\n"
                "Writes the printable sheet of the packet, the same document the app exports, "
                "to PATH; when PATH is a folder, into it under the app's file name. Prints the "
                "path of the file. Needs no password. The folder of PATH must exist: no folder "
                "is created.\n\n") +
                inputHelp +
                QStringLiteral("\nOptions:\n"
                               "  --html | --pdf        the kind of sheet\n"
                               "  --out PATH            the file to write, or a folder\n"
                               "  --id ID               the packet, when the input holds several\n"
                               "  --lang fr|en|es       the sheet's language (default fr)\n"),
            {htmlOption, pdfOption, outOption, idOption, langOption},
            Inputs::one,
            true,
            runSheet};
}
