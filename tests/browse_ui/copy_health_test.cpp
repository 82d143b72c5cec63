/*
 * Checks what the seeds list and the detail screen say about a packet's copies in the selected
 * locations, and what their buttons write. The fixture saves one packet in three locations; a test
 * then removes, alters or replaces copies on disk, opens a screen, compares the states shown,
 * presses a button and compares the files byte for byte. The screens work in background tasks, so
 * a test connects to the signal of a finished scan before it triggers one. A change on disk made
 * after a screen has opened is noticed once packetsChanged() is incremented.
 */
#include "browse/ui/copy_health_panel.h"
#include "browse/ui/seed_detail_screen.h"
#include "browse/ui/seed_list_model.h"
#include "browse/ui/seeds_list_screen.h"
#include "browse_screen_test.h"
#include "storage/packets_changed.h"
#include "storage/seed_identity.h"
#include "ui/confirm_dialog.h"
#include "ui/notice_box.h"
#include "ui/screen_task.h"

#include <QDir>
#include <QFile>
#include <QLabel>
#include <QPushButton>

namespace {

QByteArray readBytes(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// One packet saved in three selected locations, then damaged by hand in some of them.
class CopyHealthTest : public BrowseScreenTest {
protected:
    // The base goes first because it sets HOME and the services. The three locations then start
    // with the same bytes, so a test has to damage only the copies it is about.
    void SetUp() override {
        BrowseScreenTest::SetUp();
        select(locations);
        save(packet, locations);
    }
    // Locations are counted from 0: Documents, USB1, USB2. The texts of states() are read with the
    // same numbers.
    QString fileIn(int location) const { return packetFile(locations[location], packet); }
    void alter(int location) {
        QFile file(fileIn(location));
        // A failed ASSERT leaves only this helper: the test goes on, with the failure recorded.
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        // The text reaches the disk when file is destroyed at the end of the method, so the caller
        // can open a screen right after.
        file.write(alteredBytes);
    }
    // The packet as the seeds list hands it to the detail screen.
    SeedPacket listed() const {
        // Matches by sameSeed and not by Id, as a location may hold another seed under the same
        // Id. The first match wins; if no copy is left, the packet in memory is used.
        for (const SeedPacket& found : PacketStore(*prefs).loadPacketsFrom(locations))
            if (sameSeed(found, packet))
                return found;
        return packet;
    }

    // The copies are read here, before the screen exists, so do the damage first. show() hands the
    // screen to window, which deletes the one before: pointers to an earlier panel or button are
    // dangling after a second call.
    CopyHealthPanel* openDetail() {
        show(new SeedDetailScreen(listed(), false, files));
        return find<CopyHealthPanel>(QStringLiteral("copyHealthPanel"));
    }
    QStringList states() const {
        QStringList texts;
        // One text per location. The tests use the index as the location number, so they depend on
        // the labels being found in the order of the locations.
        for (const QLabel* state : window->findChildren<QLabel*>(QStringLiteral("copyHealthState")))
            texts.append(state->text());
        return texts;
    }
    // Looked up at each call instead of being kept, so a button replaced after a scan is found
    // too.
    QPushButton* copyButton() const { return find<QPushButton>(QStringLiteral("copyToMissing")); }
    NoticeBox* notice() const { return find<NoticeBox>(QStringLiteral("copyHealthNotice")); }
    // Presses the copy button and waits until the panel has scanned again after the writes.
    void copyAndWaitForRescan(CopyHealthPanel* panel) {
        // The signal is connected before the click, so that even a quick scan is not missed.
        bool shown = false;
        const auto connection =
            QObject::connect(panel, &CopyHealthPanel::healthShown, [&shown] { shown = true; });
        QTest::mouseClick(copyButton(), Qt::LeftButton);
        ASSERT_TRUE(waitFor([&] { return shown; }));
        // The lambda refers to the local variable above, so it must not be called once the method
        // has returned.
        QObject::disconnect(connection);
    }

    // Has to stay above alteredBytes, which is made from it while the fixture is being
    // constructed.
    const SeedPacket packet =
        browsePacket(QStringLiteral("Cold wallet"), QStringLiteral("9b1d7c40-2e6f-4a8b"));
    // The same eleven fields in another layout.
    const QByteArray alteredBytes = packetJsonPretty(packet).toUtf8();
    // The base class is constructed first, so root exists here, and location() makes each folder
    // as it names it.
    const QStringList locations = {location(QStringLiteral("Documents")),
                                   location(QStringLiteral("media/user/USB1")),
                                   location(QStringLiteral("media/user/USB2"))};
};

TEST_F(CopyHealthTest, TheCardOfAPacketMissingSomewhereShowsItsCount) {
    auto* screen = show(new SeedsListScreen(files));
    ASSERT_TRUE(waitFor([&] { return !screen->isLoading(); }));
    // Asks the model again at each use: an index kept from before the reload could point to a row
    // that has been replaced.
    const auto card = [&] { return screen->model().index(0); };
    EXPECT_EQ(card().data(SeedListModel::CopiesRole).toString(), QString()) << "healthy: no badge";
    EXPECT_FALSE(card().data(Qt::ToolTipRole).isValid());

    // Connected only after the first load, so the flag can be set by the reload alone.
    bool shown = false;
    QObject::connect(screen, &SeedsListScreen::packetsShown, [&shown] { shown = true; });
    ASSERT_TRUE(QFile::remove(fileIn(1)));
    // Removing the file by hand tells the screen nothing; this increment is what makes it read the
    // locations again.
    packetsChanged().increment();
    ASSERT_TRUE(waitFor([&] { return shown; }));

    EXPECT_EQ(card().data(SeedListModel::CopiesRole).toString(), QStringLiteral("2/3"));
    EXPECT_EQ(card().data(Qt::ToolTipRole).toString(),
              QStringLiteral("Identical copies in 2 of 3 selected locations"));
    // The leading comma checks that the copies are added after other text in the description and
    // do not replace it.
    EXPECT_TRUE(card()
                    .data(Qt::AccessibleDescriptionRole)
                    .toString()
                    .contains(QStringLiteral(", Identical copies in 2 of 3 selected locations")));
}

TEST_F(CopyHealthTest, ACopyDeletedByHandIsMissingUntilTheActionBringsItBack) {
    ASSERT_TRUE(QFile::remove(fileIn(1)));
    CopyHealthPanel* panel = openDetail();
    ASSERT_TRUE(panel);
    // No wait is needed: the packet handed over was loaded from the locations, so the states are
    // expected at once. A packet just created has to wait for a scan, as the last test does.
    EXPECT_EQ(states(), (QStringList{QStringLiteral("Identical copy"), QStringLiteral("Missing"),
                                     QStringLiteral("Identical copy")}));
    EXPECT_EQ(panel->health().identicalCount(), 2);
    ASSERT_TRUE(copyButton()->isVisible());
    EXPECT_EQ(copyButton()->accessibleName(), QStringLiteral("Copy to missing locations"));

    copyAndWaitForRescan(panel);

    // The restored file must equal the compact text of the packet, the same bytes a normal save
    // writes.
    EXPECT_EQ(readBytes(fileIn(1)), packetJsonText(packet).toUtf8());
    EXPECT_EQ(states(), QStringList(3, QStringLiteral("Identical copy")));
    EXPECT_FALSE(copyButton()->isVisible()) << "nothing left to copy";
    ASSERT_TRUE(notice());
    EXPECT_EQ(notice()->tone(), Tone::Success);
    EXPECT_EQ(notice()->text(), QStringLiteral("Every selected location holds an identical copy."));
}

TEST_F(CopyHealthTest, AnAlteredCopyIsDifferentAndOnlyTheActionOverwritesIt) {
    // The altered file holds the same fields in another layout, so this shows that copies are
    // compared by their bytes and not by their parsed content.
    alter(2);
    CopyHealthPanel* panel = openDetail();
    EXPECT_EQ(states().value(2), QStringLiteral("Different copy"));

    bool shown = false;
    QObject::connect(panel, &CopyHealthPanel::healthShown, [&shown] { shown = true; });
    packetsChanged().increment(); // a reload without the action
    ASSERT_TRUE(waitFor([&] { return shown; }));
    EXPECT_EQ(states().value(2), QStringLiteral("Different copy"));
    // The reload has scanned again, yet the altered bytes are still there: looking at the copies
    // repairs nothing.
    EXPECT_EQ(readBytes(fileIn(2)), alteredBytes);

    copyAndWaitForRescan(panel);
    EXPECT_EQ(readBytes(fileIn(2)), packetJsonText(packet).toUtf8());
    EXPECT_EQ(states().value(2), QStringLiteral("Identical copy"));
    EXPECT_EQ(QDir(packetFolderOf(locations[2])).entryList(QDir::Files).size(), 1)
        << "overwritten in place";
}

// Another seed under the same Id is no copy of this one: the location counts as missing, and the
// action writes this seed beside the other without touching it.
TEST_F(CopyHealthTest, TheActionWritesBesideAnotherSeedWithTheSameIdNeverOverIt) {
    // Salt and ciphertext differ while Id and file name stay the same, so this seed takes the very
    // file that held the copy in USB2.
    const QByteArray otherBytes = packetJsonText(otherSeedWithId(packet)).toUtf8();
    QFile file(fileIn(2));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(otherBytes);
    file.close();
    CopyHealthPanel* panel = openDetail();
    EXPECT_EQ(states().value(2), QStringLiteral("Missing"));
    EXPECT_TRUE(find(QStringLiteral("conflictPanel")));

    copyAndWaitForRescan(panel);

    EXPECT_EQ(readBytes(fileIn(2)), otherBytes);
    // The usual name is taken by the other seed, so the copy is looked for under the packet's
    // second file name.
    EXPECT_EQ(
        readBytes(packetFolderOf(locations[2]) + QLatin1Char('/') + packetFileName(packet, 2)),
        packetJsonText(packet).toUtf8());
    EXPECT_EQ(states(), QStringList(3, QStringLiteral("Identical copy")));
}

TEST_F(CopyHealthTest, FailedLocationsAreReportedAndNothingIsLost) {
    const struct {
        const char* name;
        QList<int> faulty;
        Tone tone;
        QString firstLine;
        QString missedLine; // the locations named after the error
    } cases[] = {
        {"one of two",
         {2},
         Tone::Warning,
         QStringLiteral("Copied to 1 of 2 locations: check your USB drive or external storage."),
         QStringLiteral("Not saved to: USB2. Check that this drive is connected and that its "
                        ".quillmark folder is not a link.")},
        {"both",
         {1, 2},
         Tone::Error,
         QStringLiteral("No location could be written: check your USB drive or external "
                        "storage."),
         QString()},
    };
    // One fixture serves both cases, so each round restores the same damage: USB1 has no copy and
    // USB2 an altered one. That makes two locations to write, while Documents needs nothing and is
    // not counted.
    for (const auto& test : cases) {
        SCOPED_TRACE(test.name);
        // In the first round the copy saved by SetUp is there and gets removed. In the second it
        // is already gone, remove() returns false and the second half of the condition holds.
        ASSERT_TRUE(QFile::remove(fileIn(1)) || !QFile::exists(fileIn(1)));
        alter(2);
        // Emptied first, or the folders of the case before would still fail in this one.
        files.faultyFolders.clear();
        for (int faulty : test.faulty)
            files.faultyFolders.append(packetFolderOf(locations[faulty]));
        // A new screen for each case, so that no notice of the round before is left to be
        // compared.
        CopyHealthPanel* panel = openDetail();

        copyAndWaitForRescan(panel);

        ASSERT_TRUE(notice());
        EXPECT_EQ(notice()->tone(), test.tone);
        // The lines are the outcome, the error and the missed locations. value() gives an empty
        // string for a line that is not there, which is what the case "both" expects of the third.
        const QStringList lines = notice()->text().split(QLatin1Char('\n'));
        EXPECT_EQ(lines.value(0), test.firstLine);
        EXPECT_TRUE(lines.value(1).startsWith(QStringLiteral("Error : ")));
        EXPECT_TRUE(lines.value(1).contains(QStringLiteral("No space left on device")));
        EXPECT_EQ(lines.value(2), test.missedLine);
        EXPECT_EQ(readBytes(fileIn(2)), alteredBytes) << "a failed write leaves the old file";
        EXPECT_TRUE(copyButton()->isVisible() && copyButton()->isEnabled());
        // The first case succeeds in writing USB1, so that copy is taken away again for the next
        // round.
        QFile::remove(fileIn(1));
    }
}

// A copy relabelled by hand is a version the user must choose: no copy action, a card per
// version with what differs, and the chosen one written over every copy after a confirmation.
TEST_F(CopyHealthTest, CopiesUnderAnotherLabelAreShownAsVersionsAndOnlyTheChoiceIsWritten) {
    SeedPacket relabelled = packet;
    relabelled.label = QStringLiteral("Old wallet");
    const QByteArray relabelledBytes = packetJsonText(relabelled).toUtf8();
    // Written under the old file name: only the label inside the file changes.
    QFile file(fileIn(2));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(relabelledBytes);
    file.close();
    // A missing copy alone would bring up the copy button. Here two versions exist as well, and
    // that has to keep it hidden.
    ASSERT_TRUE(QFile::remove(fileIn(1)));
    CopyHealthPanel* panel = openDetail();

    EXPECT_FALSE(copyButton()->isVisible()) << "nothing is written before the user chooses";
    QStringList fields;
    for (const QLabel* label : window->findChildren<QLabel*>(QStringLiteral("seedVersionField")))
        fields.append(label->text());
    EXPECT_EQ(fields, QStringList({QStringLiteral("Label: Cold wallet"),
                                   QStringLiteral("Label: Old wallet")}));
    // In the same order as the labels above, so keeps[1] belongs to "Old wallet".
    const QList<QPushButton*> keeps =
        window->findChildren<QPushButton*>(QStringLiteral("keepThisVersion"));
    ASSERT_EQ(keeps.size(), 2);
    EXPECT_EQ(keeps[1]->accessibleName(),
              QStringLiteral("Keep this version everywhere: Label: Old wallet"));

    // Hides the fixture's list of the same name. The request is appended before the answer is
    // worked out: the first sees a size of 1 and gets no, the second a size of 2 and gets yes.
    QList<ConfirmRequest> asked;
    setDialogAnswerer([&](const ConfirmRequest& request) {
        asked.append(request);
        return asked.size() > 1; // no at first, then yes
    });
    QTest::mouseClick(keeps[1], Qt::LeftButton);
    ASSERT_TRUE(waitFor([&] { return asked.size() == 1; }));
    // Gives a write started in spite of the refusal the time to finish, so that the file checks
    // below would show it.
    QCoreApplication::processEvents();
    waitForScreenTasks();
    EXPECT_EQ(readBytes(fileIn(0)), packetJsonText(packet).toUtf8()) << "refused: untouched";
    EXPECT_FALSE(QFile::exists(fileIn(1)));

    bool shown = false;
    QObject::connect(panel, &CopyHealthPanel::healthShown, [&shown] { shown = true; });
    QTest::mouseClick(keeps[1], Qt::LeftButton);
    // The signal alone says only that some scan has ended; the buttons being gone shows that a
    // single version is left.
    ASSERT_TRUE(waitFor([&] { return shown && !find(QStringLiteral("keepThisVersion")); }));
    // The answerer refers to the local list, so it is taken out before that list goes.
    setDialogAnswerer({});
    EXPECT_EQ(asked.last().title, QStringLiteral("Keep this version everywhere?"));
    EXPECT_EQ(readBytes(fileIn(0)), relabelledBytes);
    EXPECT_EQ(readBytes(fileIn(2)), relabelledBytes);
    // USB1 had no file to overwrite, so its copy is looked for under the name made from the chosen
    // version; the other two keep the names they had.
    EXPECT_EQ(readBytes(packetFile(locations[1], relabelled)), relabelledBytes);
    EXPECT_EQ(states(), QStringList(3, QStringLiteral("Identical copy")));
}

TEST_F(CopyHealthTest, AJustCreatedPacketIsLookedForAndAnAnswerAfterTheScreenIsDropped) {
    show(new SeedDetailScreen(packet, true, files)); // no run-time fields yet
    auto* panel = find<CopyHealthPanel>(QStringLiteral("copyHealthPanel"));
    // The screen starts without knowing the locations and has to look for the copies itself, so
    // the count reaches three only after its scan.
    ASSERT_TRUE(waitFor([&] { return panel->health().locationCount() == 3; }));
    EXPECT_TRUE(panel->health().healthy());
    EXPECT_FALSE(copyButton()->isVisible());

    ASSERT_TRUE(QFile::remove(fileIn(0)));
    // This deletes the first screen and its panel, so the pointer has to be set again.
    panel = openDetail();
    // Clicked directly and not through copyAndWaitForRescan, which would wait for the scan and
    // leave no copy running.
    QTest::mouseClick(copyButton(), Qt::LeftButton);
    window.reset(); // the screen goes while the copy runs
    // The file must still be written without the screen, so the task is waited for; the events
    // processed next deliver its late answer while there is no panel to receive it.
    waitForScreenTasks();
    QCoreApplication::processEvents();
    EXPECT_EQ(readBytes(fileIn(0)), packetJsonText(packet).toUtf8());
}

} // namespace
