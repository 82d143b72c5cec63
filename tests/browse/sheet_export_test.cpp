/*
 * Checks how a packet becomes a sheet to print and how that sheet reaches the chosen folders. The
 * first test builds the HTML and the PDF at a fixed time and looks at their names, types, first
 * bytes and saved messages. The second leaves the building out: it writes a small hand-made
 * document twice to four locations, two of them unusable, then compares the counts, the missed
 * paths and the files on disk.
 */
#include "browse/sheet_export.h"

#include "browse/sheet_common.h"
#include "i18n/translate.h"
#include "sheet_test_support.h"
#include "storage/storage_location.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTimeZone>

#include <gtest/gtest.h>

namespace {

// A file that cannot be opened gives the same empty bytes as an empty file, so a comparison proves
// a write only when the expected content is not empty.
QByteArray fileBytes(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Fixed and in UTC, so the stamp in the file names is 20250115T102030 in any time zone.
const QDateTime exportTime(QDate(2025, 1, 15), QTime(10, 20, 30), QTimeZone::utc());

TEST(BuildSheetDocumentTest, NamesTheFileAndTypeOfEachKind) {
    ensureGuiApplication();
    const LanguageScope english(QStringLiteral("en"));
    const SeedPacket packet = samplePacket(QStringLiteral("Mes fonds (été)"));

    const SheetDocument html = buildSheetDocument(packet, SheetKind::Html, exportTime);
    // The label is lowered, and the space, the brackets and the accented letters become one
    // underscore each, with runs kept: " (é" gives three, then comes t, then "é)" gives two and
    // the separator before the date a third.
    EXPECT_EQ(html.fileName, QStringLiteral("quillmark_mes_fonds___t___20250115T102030.html"));
    EXPECT_EQ(html.typeName, QStringLiteral("HTML"));
    EXPECT_TRUE(html.bytes.startsWith("<!DOCTYPE html>")) << "UTF-8 without a byte-order mark";

    const SheetDocument pdf = buildSheetDocument(packet, SheetKind::Pdf, exportTime);
    EXPECT_EQ(pdf.fileName, QStringLiteral("quillmark_mes_fonds___t___20250115T102030.pdf"));
    EXPECT_EQ(pdf.typeName, QStringLiteral("PDF"));
    EXPECT_TRUE(pdf.bytes.startsWith("%PDF-"));
    EXPECT_EQ(sheetSavedMessage(pdf, {2, {}}), QStringLiteral("PDF saved to 2 folder(s)"));
    // The message names a missed location by the last part of its path, STICK for /media/u/STICK.
    EXPECT_EQ(sheetSavedMessage(pdf, {1, {QStringLiteral("/media/u/STICK")}}),
              QStringLiteral("PDF saved to 1 folder(s)\nNot saved to: STICK. Check that this "
                             "drive is connected and that its .quillmark folder is not a link."));
}

// A removed folder is most often an unplugged drive: recreating it would put the sheet on the
// internal disk, where the drive's mount point is.
TEST(WriteSheetToLocationsTest, SameBytesEverywhereAnUnwritableOrRemovedFolderIsSkipped) {
    QTemporaryDir root;
    ASSERT_TRUE(root.isValid());
    const QString fresh = root.filePath(QStringLiteral("usb"));
    const QString documents = root.filePath(QStringLiteral("Documents"));
    const QString removed = root.filePath(QStringLiteral("removed/stick"));
    QDir().mkpath(fresh);
    QDir().mkpath(documents);
    // A plain file where the location should be: nothing can be created under it, even as root.
    const QString blocked = root.filePath(QStringLiteral("blocked"));
    QFile blocker(blocked);
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();

    SheetDocument document{"first", QStringLiteral("quillmark_x_20250115T102030.pdf"),
                           QStringLiteral("PDF")};
    const QStringList paths{fresh, blocked, removed, documents};
    // Two of four: fresh and documents take the sheet, while blocked is a plain file and removed
    // does not exist.
    EXPECT_EQ(writeSheetToLocations(document, paths).written, 2);
    document.bytes = "second"; // an export in the same second replaces the file
    const SheetWrites again = writeSheetToLocations(document, paths);
    EXPECT_EQ(again.written, 2);
    // The missed paths come back whole and in the order they were given.
    EXPECT_EQ(again.missed, QStringList({blocked, removed}));
    // Checks the parent too: not even a part of the missing path may have been created.
    EXPECT_FALSE(QFileInfo::exists(root.filePath(QStringLiteral("removed"))));

    for (const QString& location : {fresh, documents}) {
        const QDir folder(packetFolderOf(location));
        // Hidden files are listed as well, so a temporary file left behind by either write would
        // fail here, as would a second sheet beside the first.
        EXPECT_EQ(folder.entryList(QDir::Files | QDir::Hidden), QStringList{document.fileName});
        EXPECT_EQ(fileBytes(folder.filePath(document.fileName)), "second");
    }
}

} // namespace
