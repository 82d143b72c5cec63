/*
 * Exercises the seed detail screen from its info rows to export, deletion, the QR code, the
 * password check and the transcription panel. Each test opens a packet in the window of the base
 * fixture, presses buttons found by object name, and checks the messages, the recorded navigation,
 * the clipboard or the files on disk. Time comes from a manual clock, so a message goes away only
 * when a test advances the clock and then flushes deferred deletions. Exports are proved by
 * scanning the QR code back out of the saved sheet and comparing it with the packet's JSON text.
 */
#include "browse/sheet_common.h"
#include "browse/ui/qr_code_view.h"
#include "browse/ui/save_success_banner.h"
#include "browse/ui/seed_detail_screen.h"
#include "browse/ui/technical_details_panel.h"
#include "browse/ui/transcription_panel.h"
#include "browse_screen_test.h"
#include "lock/auto_lock.h"
#include "storage/packets_changed.h"
#include "tests/browse/sheet_test_support.h"
#include "ui/badge.h"
#include "ui/floating_message.h"
#include "ui/icons.h"
#include "ui/notice_box.h"
#include "ui/screen_task.h"
#include "ui/text_field.h"
#include "ui/theme_state.h"
#include "workflows/password_check_record.h"

#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScopeGuard>
#include <QTextEdit>
#include <QToolButton>

namespace {

// The QR module matrix of a 24-word packet (about 400 bytes of JSON).
const SeedPacket mesFonds = browsePacket(QStringLiteral("Mes fonds (été)"),
                                         QStringLiteral("3f2a9c1e-7b4d-4e21-9a6f-0c8d2e5b7a13"));

// Adds the screen under test and shortcuts that find its widgets by object name. Window, clock,
// clipboard, navigator and file access come from the base fixture.
class SeedDetailTest : public BrowseScreenTest {
protected:
    // Not deleted here. Each open() points it at the newest screen, so widget pointers taken from
    // an earlier screen must not be used after another open().
    SeedDetailScreen* screen = nullptr;

    void open(const SeedPacket& packet, bool justCreated = false) {
        screen = show(new SeedDetailScreen(packet, justCreated, files));
    }
    void click(const QString& name) {
        // The assertion leaves only this helper when the button is missing; the calling test
        // carries on with its next line.
        auto* button = find<QAbstractButton>(name);
        ASSERT_TRUE(button) << name.toStdString();
        QTest::mouseClick(button, Qt::LeftButton);
    }
    QString rowValue(const char* key) const {
        // The value label is named after its row's key: "detail_algo" is read from
        // "detail_algo_value". The label must exist, as the pointer is not checked.
        return find<QLabel>(QString::fromLatin1(key) + QStringLiteral("_value"))->text();
    }
    // Clicks an export button and waits for its message.
    QString exportAndWait(const QString& button) {
        click(button);
        // Any text on the screen ends the wait, so an earlier message must have expired before
        // this is called, or the old text is returned.
        waitFor([&] { return !messageOn(screen).isEmpty(); });
        return messageOn(screen);
    }
    QStringList filesIn(const QString& locationPath) const {
        // Hidden entries are included, so a leftover dot file would also show up in the
        // comparison. Names come sorted, and a folder that does not exist gives an empty list.
        return QDir(packetFolderOf(locationPath)).entryList(QDir::Files | QDir::Hidden);
    }
};

TEST_F(SeedDetailTest, InfoRowsAndOneButtonPerLocation) {
    // The packet has no name, so the title falls back to "Seed". Its id is cut to eight
    // characters, which turns "imported-5d1c0b" into "imported...".
    SeedPacket packet = browsePacket(QString(), QStringLiteral("imported-5d1c0b"));
    const QString usb = location(QStringLiteral("media/user/BACKUP"));
    for (const QStringList& paths : {QStringList{documents()}, QStringList{documents(), usb}}) {
        SCOPED_TRACE(paths.size());
        packet.sourcePath = paths[0];
        packet.foundInPaths = paths;
        open(packet);
        EXPECT_EQ(find<QLabel>(QStringLiteral("topBarTitle"))->text(), QStringLiteral("Seed"));
        EXPECT_EQ(rowValue("detail_algo"), QStringLiteral("AES-256-GCM"));
        EXPECT_EQ(rowValue("detail_kdf"), QStringLiteral("PBKDF2-SHA512 • 600k iter"));
        EXPECT_EQ(rowValue("detail_created"), QStringLiteral("2025-03-14"));
        EXPECT_EQ(rowValue("detail_id"), QStringLiteral("imported..."));
        // The row's key changes with the number of locations, and with it the object name of its
        // label, so the singular and plural forms are looked up under different names.
        const char* locationKey = paths.size() == 1 ? "detail_location" : "detail_locations";
        ASSERT_TRUE(find<QLabel>(QString::fromLatin1(locationKey)));
        EXPECT_EQ(find<QLabel>(QString::fromLatin1(locationKey))->text(),
                  paths.size() == 1 ? QStringLiteral("Location") : QStringLiteral("Locations"));
        const auto buttons =
            window->findChildren<QPushButton*>(QStringLiteral("detailLocationButton"));
        ASSERT_EQ(buttons.size(), paths.size());
        EXPECT_EQ(buttons.back()->text(),
                  paths.size() == 1 ? QStringLiteral("Documents") : QStringLiteral("BACKUP"));
        QTest::mouseClick(buttons.back(), Qt::LeftButton);
        EXPECT_EQ(opener->opened.back(), paths.back()) << "no packet folder yet: the location";
    }
}

TEST_F(SeedDetailTest, CopyDecryptBackAndTechnicalDetails) {
    open(mesFonds);
    click(QStringLiteral("detailCopyJson"));
    EXPECT_EQ(clipboard->text, packetJsonPretty(mesFonds));
    // The packet JSON is copied as ordinary text, not flagged as a secret on the clipboard.
    EXPECT_FALSE(clipboard->lastWasSecret);
    EXPECT_EQ(messageOn(screen), QStringLiteral("SeedPacket JSON copied"));
    // The copy message is gone after 2 seconds. Its widget is removed by a deferred deletion,
    // which has to be flushed by hand because no event loop runs here.
    clock.advanceSeconds(2);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(messageOn(screen), QString());

    click(QStringLiteral("detailDecrypt"));
    ASSERT_EQ(nav.decryptOpened.size(), 1);
    EXPECT_EQ(nav.decryptOpened[0]->id, mesFonds.id);
    // Going back only reports the screen to the navigator. The recording one leaves it alive,
    // which is why the rest of the test can go on using its panel.
    click(QStringLiteral("topBarBack"));
    ASSERT_EQ(nav.closed.size(), 1);
    EXPECT_EQ(nav.closed[0].data(), screen);

    auto* panel = find<TechnicalDetailsPanel>(QStringLiteral("technicalDetailsPanel"));
    EXPECT_FALSE(panel->isExpanded());
    auto* header = find<QAbstractButton>(QStringLiteral("technicalDetailsHeader"));
    header->setFocus();
    // The header is worked once by keyboard and once by mouse: Return expands the panel, the click
    // below folds it again.
    QTest::keyClick(header, Qt::Key_Return);
    EXPECT_TRUE(panel->isExpanded());
    EXPECT_EQ(find<QTextEdit>(QStringLiteral("technicalDetailsText"))->toPlainText(),
              packetJsonPretty(mesFonds));
    click(QStringLiteral("technicalDetailsHeader"));
    EXPECT_FALSE(panel->isExpanded());
}

TEST_F(SeedDetailTest, TheDetailOfAConflictSaysWhichFilesHoldWhichSeed) {
    const QString usb = location(QStringLiteral("media/user/USB"));
    select({documents(), usb});
    // Same id as the first packet but another salt, which is what tells the two apart further
    // down.
    const SeedPacket other = otherSeedWithId(mesFonds);
    save(mesFonds, {documents(), usb});
    save(other, {usb}); // beside the first, under a copy name
    const QList<SeedPacket> listed = PacketStore(*prefs).loadAllPackets();
    // Three files are on disk but two packets are listed: both copies of the first seed are merged
    // into one entry with two paths.
    ASSERT_EQ(listed.size(), 2);
    const auto texts = [&](const char* name) {
        QStringList found;
        for (const QLabel* label : window->findChildren<QLabel*>(QString::fromLatin1(name)))
            found.append(label->text());
        return found;
    };
    // The plain name in the usb folder is already taken by the first seed, so the second is
    // expected under copy number 2.
    const QString otherFile = packetFolderOf(usb) + QLatin1Char('/') + packetFileName(other, 2);
    const QStringList mineFiles = {packetFile(documents(), mesFonds), packetFile(usb, mesFonds)};
    for (const SeedPacket& packet : listed) {
        const bool isOther = packet.salt == other.salt;
        SCOPED_TRACE(isOther ? "the other seed" : "the first seed");
        open(packet);
        ASSERT_TRUE(find(QStringLiteral("conflictPanel")));
        EXPECT_EQ(find<QLabel>(QStringLiteral("conflictTitle"))->text(),
                  QStringLiteral("Two seeds carry this ID"));
        EXPECT_EQ(texts("conflictThisFile"), isOther ? QStringList{otherFile} : mineFiles);
        EXPECT_EQ(texts("conflictOtherFile"), isOther ? mineFiles : QStringList{otherFile});
        // Locations follow the files shown, this seed's first and the other's after. For the other
        // seed that is USB, then Documents and USB; for the first seed it is Documents and USB,
        // then USB.
        EXPECT_EQ(texts("conflictFileLocation"),
                  isOther ? (QStringList{QStringLiteral("USB"), QStringLiteral("Documents"),
                                         QStringLiteral("USB")})
                          : (QStringList{QStringLiteral("Documents"), QStringLiteral("USB"),
                                         QStringLiteral("USB")}));
    }
    // This packet is the constant, not one of the loaded entries, so it carries no conflict even
    // though both files are still on disk.
    open(mesFonds);
    EXPECT_FALSE(find(QStringLiteral("conflictPanel"))) << "no conflict, no panel";
}

TEST_F(SeedDetailTest, TheBannerListsTheSelectedLocationsOnlyWhenJustCreated) {
    const QString usb = location(QStringLiteral("usb"));
    open(mesFonds);
    EXPECT_FALSE(find(QStringLiteral("saveSuccessBanner")));
    open(mesFonds, true);
    auto* banner = find<SaveSuccessBanner>(QStringLiteral("saveSuccessBanner"));
    ASSERT_TRUE(banner);
    EXPECT_EQ(banner->paths(), QStringList{documents()}) << "no selection: the documents folder";
    // The usb folder is put first on purpose: the banner must keep the order of the selection.
    select({usb, documents()});
    open(mesFonds, true);
    banner = find<SaveSuccessBanner>(QStringLiteral("saveSuccessBanner"));
    EXPECT_EQ(banner->paths(), (QStringList{usb, documents()}));
    const auto opens = banner->findChildren<QPushButton*>(QStringLiteral("saveSuccessOpen"));
    ASSERT_EQ(opens.size(), 2);
    EXPECT_EQ(opens[0]->text(), QStringLiteral("Open folder"));
    // With an opener that cannot start, the button falls back to copying the path. The first
    // button belongs to usb, the first path in the banner.
    opener->canStart = false;
    QTest::mouseClick(opens[0], Qt::LeftButton);
    EXPECT_EQ(clipboard->text, usb);
    EXPECT_EQ(messageOn(screen), QStringLiteral("Path copied : ") + usb);
}

TEST_F(SeedDetailTest, TheExportWarningIsAskedUntilAcceptedOnce) {
    select({documents()});
    open(mesFonds);
    answerDialogs(false);
    click(QStringLiteral("exportHtml"));
    ASSERT_TRUE(waitFor([&] { return asked.size() == 1; }));
    // Lets all background work finish after the refusal, so that an export started by mistake
    // would have left its file or message before the checks below.
    waitForScreenTasks();
    QCoreApplication::processEvents();
    EXPECT_EQ(asked[0].title, QStringLiteral("Sensitive export"));
    EXPECT_EQ(asked[0].confirmText, QStringLiteral("Export"));
    // Refusing must leave the preference unset, not store false; the next export then asks again.
    EXPECT_FALSE(prefs->getBool(QStringLiteral("export_warning_seen")).has_value());
    EXPECT_TRUE(filesIn(documents()).isEmpty());
    EXPECT_EQ(messageOn(screen), QString());

    answerDialogs(true);
    EXPECT_EQ(exportAndWait(QStringLiteral("exportHtml")),
              QStringLiteral("HTML saved to 1 folder(s)"));
    EXPECT_EQ(prefs->getBool(QStringLiteral("export_warning_seen")), true);
    // The export message lasts 4 seconds. Without this step the next wait would end at once on the
    // old HTML message.
    clock.advanceSeconds(4);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(exportAndWait(QStringLiteral("exportPdf")),
              QStringLiteral("PDF saved to 1 folder(s)"));
    // The two questions are the refused one and the accepted one. The PDF export adds none.
    EXPECT_EQ(asked.size(), 2u) << "accepted once, never asked again";
}

TEST_F(SeedDetailTest, ExportsToEveryWritableSelectedLocationAndTheSheetsScan) {
    // Marks the warning as already accepted, so the export starts without a dialog.
    writePref(*prefs, prefs::exportWarningSeen, true);
    const QString usb = location(QStringLiteral("usb"));
    const QString readOnly = location(QStringLiteral("readonly"));
    select({usb, readOnly, documents()});
    // The read-only location stays selected but its writes fail. The export must still reach the
    // other two and name this one in the message.
    files.faultyFolders = {readOnly};
    open(mesFonds);
    // The manual clock starts at 2023-11-14 22:13:20 UTC; the HTML follows 4 seconds later.
    const QString stem = QStringLiteral("quillmark_mes_fonds___t___20231114T2213");
    const QString missed =
        QStringLiteral("\nNot saved to: readonly. Check that this drive is "
                       "connected and that its .quillmark folder is not a link.");
    EXPECT_EQ(exportAndWait(QStringLiteral("exportPdf")),
              QStringLiteral("PDF saved to 2 folder(s)") + missed);
    // Four seconds both expire the PDF message and move the time in the next file name from 20 to
    // 24 seconds.
    clock.advanceSeconds(4);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(exportAndWait(QStringLiteral("exportHtml")),
              QStringLiteral("HTML saved to 2 folder(s)") + missed);
    const QStringList expected{stem + QStringLiteral("24.html"), stem + QStringLiteral("20.pdf")};
    // The folder is listed by name, so the PDF of second 20 comes before the HTML of second 24,
    // the reverse of the expected list above.
    EXPECT_EQ(filesIn(usb), (QStringList{expected[1], expected[0]}));
    EXPECT_EQ(filesIn(documents()), (QStringList{expected[1], expected[0]}));
    EXPECT_FALSE(QFile::exists(packetFolderOf(readOnly) + QLatin1Char('/') + expected[1]));

    // The QR code holds packetJsonText, while the copy button uses packetJsonPretty, so the scans
    // have to be compared with the former.
    const QByteArray packetText = packetJsonText(mesFonds).toUtf8();
    const QString pdf = packetFolderOf(usb) + QLatin1Char('/') + expected[1];
    const QString page = root.filePath(QStringLiteral("page"));
    // With -singlefile the tool writes one page and adds only ".png" to the given name, with no
    // page number, so the path scanned next is known.
    runTool(QStringLiteral("pdftoppm"),
            {QStringLiteral("-r"), QStringLiteral("150"), QStringLiteral("-png"),
             QStringLiteral("-singlefile"), pdf, page});
    EXPECT_EQ(scanQr(page + QStringLiteral(".png")), packetText);

    QFile html(packetFolderOf(documents()) + QLatin1Char('/') + expected[0]);
    ASSERT_TRUE(html.open(QIODevice::ReadOnly));
    const QByteArray sheet = html.readAll();
    // Skips the seven characters of "base64," to reach the image embedded in the HTML. The data
    // runs up to the next double quote.
    const qsizetype start = sheet.indexOf("base64,") + 7;
    QFile png(root.filePath(QStringLiteral("qr.png")));
    ASSERT_TRUE(png.open(QIODevice::WriteOnly));
    png.write(QByteArray::fromBase64(sheet.mid(start, sheet.indexOf('"', start) - start)));
    // Closing writes out what is still buffered, so the scanner reads a complete image.
    png.close();
    EXPECT_EQ(scanQr(png.fileName()), packetText);
}

TEST_F(SeedDetailTest, ExportWithoutSelectedLocationsOffersTheWayToStorage) {
    writePref(*prefs, prefs::exportWarningSeen, true);
    open(mesFonds);
    for (const bool yes : {false, true}) {
        answerDialogs(yes);
        click(QStringLiteral("exportPdf"));
        // The list of questions is not cleared between rounds, so it holds one entry after the
        // refusal and two after the acceptance.
        ASSERT_TRUE(waitFor([&] { return asked.size() == (yes ? 2u : 1u); }));
        QCoreApplication::processEvents();
        EXPECT_EQ(asked.back().message,
                  QStringLiteral("No folder selected. Configure your locations in Storage."));
        EXPECT_EQ(asked.back().cancelText, QStringLiteral("Got it"));
        EXPECT_EQ(asked.back().confirmText, QStringLiteral("Go to Storage"));
        // Only the accepting answer leads to the storage screen. The refusal just closes the
        // dialog.
        EXPECT_EQ(nav.storageOpened, yes ? 1 : 0);
    }
    // With nothing selected, the export does not fall back to the documents folder, unlike the
    // list in the save banner.
    EXPECT_TRUE(filesIn(documents()).isEmpty());
}

TEST_F(SeedDetailTest, AnExportThatReachedNoFolderSaysSoInRed) {
    writePref(*prefs, prefs::exportWarningSeen, true);
    select({documents()});
    // The only selected location fails, so no folder is reached and the message changes from a
    // count with a note to a plain failure.
    files.faultyFolders = {documents()};
    open(mesFonds);
    EXPECT_EQ(exportAndWait(QStringLiteral("exportHtml")),
              QStringLiteral("The sheet could not be saved to any folder. Check your storage "
                             "locations.\nNot saved to: Documents. Check that this drive is "
                             "connected and that its .quillmark folder is not a link."));
    const QList<QLabel*> parts = screen->findChild<FloatingMessage*>()->findChildren<QLabel*>();
    // The sign is a label whose text is the icon's character, so it is found by comparing texts.
    EXPECT_TRUE(std::any_of(parts.begin(), parts.end(), [](const QLabel* part) {
        return part->text() == icons::text(icons::error);
    })) << "in red, with the error sign";
    clock.advanceSeconds(3);
    EXPECT_FALSE(messageOn(screen).isEmpty()) << "shown for 4 seconds";
    clock.advanceSeconds(1);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(messageOn(screen).isEmpty());
}

TEST_F(SeedDetailTest, DeleteNeedsTheCheckboxThenClosesTheScreen) {
    for (const bool oneFails : {false, true}) {
        SCOPED_TRACE(oneFails ? "one location refuses" : "all deleted");
        const QString usb = location(QStringLiteral("usb"));
        select({usb});
        // The copy in the documents folder lies outside the selection, yet deletion must remove it
        // as well.
        save(mesFonds, {usb, documents()});
        // Set after saving, so both copies exist before the usb folder starts to refuse.
        files.faultyFolders = oneFails ? QStringList{usb} : QStringList{};
        nav.closed.clear();
        open(mesFonds);
        click(QStringLiteral("detailDelete"));
        // The real dialog is operated here instead of being answered by answerDialogs, so that its
        // checkbox and button state can be checked.
        auto* dialog = window->findChild<ConfirmDialog*>();
        ASSERT_TRUE(dialog);
        EXPECT_EQ(dialog->request().understandText,
                  QStringLiteral("I understand this action is irreversible."));
        EXPECT_FALSE(dialog->confirmButton()->isEnabled());
        // A click on the disabled button must do nothing; the file is still there afterwards.
        QTest::mouseClick(dialog->confirmButton(), Qt::LeftButton);
        EXPECT_TRUE(QFile::exists(packetFile(documents(), mesFonds)));
        dialog->understandBox()->click();
        ASSERT_TRUE(dialog->confirmButton()->isEnabled());
        // Taken just before confirming, so the check below sees exactly one announcement, whether
        // one location refused or none did.
        const int changes = packetsChanged().value();
        QTest::mouseClick(dialog->confirmButton(), Qt::LeftButton);
        // The screen closes even when one location refuses, since the other copy is gone.
        ASSERT_TRUE(waitFor([&] { return !nav.closed.isEmpty(); }));
        ASSERT_EQ(nav.closed.size(), 1);
        EXPECT_EQ(nav.closed[0].data(), screen);
        EXPECT_EQ(packetsChanged().value(), changes + 1);
        EXPECT_FALSE(QFile::exists(packetFile(documents(), mesFonds)));
        // The error is looked for on the window, because the screen that started the deletion is
        // closing.
        EXPECT_EQ(messageOn(window.get()),
                  oneFails ? translate(QStringLiteral("seeds_delete_error")) : QString());
        // Clears the usb packet folder, so no file from this round is met by the next.
        QDir(packetFolderOf(usb)).removeRecursively();
    }
}

// At every scale factor, fractional ones included: modules of whole device pixels keep their edges.
TEST_F(SeedDetailTest, TheQrCodeScansInEveryPaletteAndScale) {
    // The pro palette is dark but draws dark modules on a light ground, so only the plain dark one
    // needs inverting.
    const struct {
        const char* name;
        bool dark;
        bool pro;
        bool lightOnDark;
    } palettes[] = {
        {"light", false, false, false}, {"dark", true, false, true}, {"pro", true, true, false}};
    open(mesFonds);
    // One view serves all twelve combinations. It must follow the palette notifiers while open, as
    // the screen is not opened again.
    const auto& code = *find<QrCodeView>(QStringLiteral("packetQrCode"));
    for (const auto& palette : palettes)
        for (const qreal ratio : {1.0, 1.25, 1.5, 2.0}) {
            SCOPED_TRACE(std::string(palette.name) + " x" + std::to_string(ratio));
            darkModeNotifier().set(palette.dark);
            proThemeNotifier().set(palette.pro);
            // What a camera sees: the panel enlarged, in grey levels; a light-on-dark code is
            // read as its negative, as phone scanners do.
            QImage seen =
                code.render(ratio)
                    .scaled(QSize(880, 880), Qt::IgnoreAspectRatio, Qt::FastTransformation)
                    .convertToFormat(QImage::Format_Grayscale8);
            // Inverting gives the scanner dark modules on light. The unsmoothed enlargement above
            // keeps module edges hard.
            if (palette.lightOnDark)
                seen.invertPixels();
            const QString path = root.filePath(QStringLiteral("panel.png"));
            ASSERT_TRUE(seen.save(path));
            EXPECT_EQ(scanQr(path), packetJsonText(mesFonds).toUtf8());
        }
    // The last palette leaves both switches on. This ends with dark mode and without the pro
    // theme, since the notifiers are not part of the fixture.
    darkModeNotifier().set(true);
    proThemeNotifier().set(false);
}

// The password check: its age shows as a pill, amber with a reminder until a check is recorded,
// and the button asks the navigator for the rehearsal of this packet.
TEST_F(SeedDetailTest, ThePasswordCheckAgeFollowsTheRecordAndTheButtonOpensTheRehearsal) {
    open(mesFonds);
    auto* age = find<Badge>(QStringLiteral("passwordCheckAge"));
    EXPECT_EQ(age->text(), QStringLiteral("Password never checked"));
    EXPECT_EQ(age->tone(), Tone::Warning);
    EXPECT_TRUE(find(QStringLiteral("passwordCheckReminder"))->isVisible());

    click(QStringLiteral("detailRehearsal"));
    ASSERT_EQ(nav.rehearsalsOpened.size(), 1);
    EXPECT_EQ(nav.rehearsalsOpened[0].id, mesFonds.id);

    // Recorded while the screen is open: the same badge pointer must show the new age without
    // reopening. The time comes from the manual clock, which makes the check "today".
    recordPasswordCheck(*prefs, mesFonds.id, clock.nowMs());
    EXPECT_EQ(age->text(), QStringLiteral("Password checked today"));
    EXPECT_EQ(age->tone(), Tone::Success);
    EXPECT_FALSE(find(QStringLiteral("passwordCheckReminder"))->isVisible());
}

TEST_F(SeedDetailTest, APaperCopyIsComparedLineByLineAndTheFieldEmptiesOnClose) {
    open(mesFonds);
    auto* panel = find<TranscriptionPanel>(QStringLiteral("transcriptionPanel"));
    EXPECT_FALSE(panel->isVisible());
    click(QStringLiteral("detailTranscription"));
    ASSERT_TRUE(panel->isVisible());
    const QStringList lines = wrapPacketText(packetJsonText(mesFonds)).split(QLatin1Char('\n'));
    // The third line is altered below, so there must be one.
    ASSERT_GE(lines.size(), 3);

    QStringList copy = lines;
    copy[2][3] = copy[2][3] == QLatin1Char('x') ? QLatin1Char('y') : QLatin1Char('x');
    panel->field()->setText(copy.join(QStringLiteral("  \r\n")));
    // Looks the rows up afresh on each call and keeps only labels starting with "Line ", leaving
    // out the panel's other texts.
    const auto rowTexts = [&] {
        QStringList texts;
        for (const auto* label :
             find(QStringLiteral("transcriptionPanel"))->findChildren<QLabel*>())
            if (label->text().startsWith(QStringLiteral("Line ")))
                texts << label->text();
        return texts;
    };
    EXPECT_TRUE(rowTexts().contains(QStringLiteral("Line 3: differs from column 4")));
    EXPECT_TRUE(rowTexts().contains(QStringLiteral("Line 1: matches")));
    EXPECT_TRUE(find(QStringLiteral("transcriptionToFix"))->isVisible());
    EXPECT_FALSE(find(QStringLiteral("transcriptionAllMatch"))->isVisible());

    panel->field()->setText(lines.join(QLatin1Char('\n')));
    EXPECT_TRUE(find(QStringLiteral("transcriptionAllMatch"))->isVisible());
    EXPECT_EQ(find<NoticeBox>(QStringLiteral("transcriptionAllMatch"))->text(),
              QStringLiteral("All %1 lines match: this text is the packet and can be decrypted.")
                  .arg(lines.size()));

    click(QStringLiteral("transcriptionClose"));
    EXPECT_FALSE(panel->isVisible());
    EXPECT_TRUE(panel->field()->text().isEmpty());

    click(QStringLiteral("detailTranscription"));
    // A partial copy is enough here. It only has to be something that Escape must clear.
    panel->field()->setText(lines[0]);
    // Active, so that the screen's own Escape (its back arrow) could answer too.
    screen->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(screen));
    // The key goes to the inner text editor, where a user's focus would be. The panel has to take
    // it before the screen treats it as going back.
    QTest::keyClick(panel->field()->textEdit(), Qt::Key_Escape);
    EXPECT_FALSE(panel->isVisible());
    EXPECT_TRUE(panel->field()->text().isEmpty());
    EXPECT_TRUE(nav.closed.isEmpty()) << "Escape in the panel leaves the screen open";
}

TEST_F(SeedDetailTest, LockingTheAppEmptiesTheTranscriptionField) {
    open(mesFonds);
    click(QStringLiteral("detailTranscription"));
    auto* panel = find<TranscriptionPanel>(QStringLiteral("transcriptionPanel"));
    panel->field()->setText(wrapPacketText(packetJsonText(mesFonds)));
    // The field is checked straight after this call with no event pass between, so it has to be
    // emptied during the notification itself.
    lockedNotifier().set(true);
    // Unlocks when the test ends, so that later tests do not start with the app locked.
    const auto unlock = qScopeGuard([] { lockedNotifier().set(false); });
    EXPECT_TRUE(panel->field()->text().isEmpty());
}
} // namespace
