/*
 * Tests the seeds list screen against packet files written to storage locations. A test usually
 * selects locations and saves packets first, then calls open(), which creates the screen and waits
 * for its first load, and then reads the model's roles or the widgets found by object name. Later
 * changes on disk reach the screen through the packetsChanged() counter, and reloadAfter() waits
 * for the reload that follows. Dialog answers have to be set with answerDialogs() before the
 * action that asks; the questions put to the user collect in `asked`.
 */
#include "browse/ui/seed_card.h"
#include "browse/ui/seed_list_model.h"
#include "browse/ui/seed_list_view.h"
#include "browse/ui/seeds_list_screen.h"
#include "browse_screen_test.h"
#include "storage/packets_changed.h"
#include "workflows/password_check_record.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include <cstdlib>
#include <ctime>

namespace {

// Adds the list screen and its lookups to the shared browse fixture. reloadAfter() and
// shownLabels() read `screen`, which stays null until open() has run.
class SeedsListTest : public BrowseScreenTest {
protected:
    SeedsListScreen* screen = nullptr;

    // Call it once the files and preferences of the test are in place, because the screen loads
    // what it finds at that point. ASSERT_TRUE in a helper leaves only the helper: a timeout marks
    // the test as failed, but its body goes on.
    void open() {
        screen = show(new SeedsListScreen(files));
        ASSERT_TRUE(waitFor([&] { return !screen->isLoading(); }));
    }
    // Waits for the reload that a change of the packet counter starts.
    void reloadAfter(const std::function<void()>& change) {
        bool shown = false;
        // The connection is made before the change runs, so that a reload that ends quickly is not
        // missed.
        const auto connection =
            QObject::connect(screen, &SeedsListScreen::packetsShown, [&shown] { shown = true; });
        change();
        ASSERT_TRUE(waitFor([&] { return shown; }));
        QObject::disconnect(connection);
    }
    // Types key by key, so the field reacts as it does to a user. Without clear() the new query
    // would be added to the former one.
    void search(const QString& query) {
        auto* field = find<QLineEdit>(QStringLiteral("seedsSearch"));
        field->clear();
        QTest::keyClicks(field, query);
    }
    // A hidden label reads as an empty string, so one comparison checks both the visibility and
    // the text. emptyTitle() follows the same rule.
    QString countLine() const {
        auto* count = find<QLabel>(QStringLiteral("seedsCount"));
        return count->isVisible() ? count->text() : QString();
    }
    QString emptyTitle() const {
        auto* title = find<QLabel>(QStringLiteral("seedsEmptyTitle"));
        return title->isVisible() ? title->text() : QString();
    }
    // Tells the two empty states apart: the button is offered when there is no packet at all, not
    // when a search finds nothing.
    bool encryptOffered() const { return find(QStringLiteral("seedsEncrypt"))->isVisible(); }
    SeedListView* list() const { return find<SeedListView>(QStringLiteral("seedList")); }
    // Labels in row order, as the display role gives them, so comparing the list checks the
    // sorting and the filter together.
    QStringList shownLabels() const {
        QStringList labels;
        for (int row = 0; row < screen->model().rowCount(); ++row)
            labels << screen->model().index(row).data().toString();
        return labels;
    }
};

// With no packet the count line is hidden instead of showing a zero. Both buttons lead to the
// wizard, so the two clicks bring the counter to 2.
TEST_F(SeedsListTest, WithoutPacketsTheEmptyStateOffersTheWizard) {
    open();
    EXPECT_EQ(countLine(), QString());
    EXPECT_EQ(emptyTitle(), QStringLiteral("No encrypted seed"));
    EXPECT_TRUE(encryptOffered());
    QTest::mouseClick(find<QPushButton>(QStringLiteral("seedsEncrypt")), Qt::LeftButton);
    QTest::mouseClick(find<QPushButton>(QStringLiteral("seedsNew")), Qt::LeftButton);
    EXPECT_EQ(nav.encryptOpened, 2);
}

// The dates are one day apart and fall from the first packet to the third, which fixes the
// expected order, newest first. The packet with an empty label is listed as "Untitled".
TEST_F(SeedsListTest, SearchFiltersByLabelOnlyAndTheCountFollows) {
    save(browsePacket(QStringLiteral("My ledger"), QStringLiteral("id-a"),
                      QStringLiteral("2025-03-03T00:00:00Z")),
         {documents()});
    save(browsePacket(QStringLiteral("Trezor"), QStringLiteral("id-b"),
                      QStringLiteral("2025-03-02T00:00:00Z")),
         {documents()});
    save(browsePacket(QString(), QStringLiteral("id-c"), QStringLiteral("2025-03-01T00:00:00Z")),
         {documents()});
    open();
    EXPECT_EQ(countLine(), QStringLiteral("3 seeds"));
    EXPECT_EQ(shownLabels(), (QStringList{QStringLiteral("My ledger"), QStringLiteral("Trezor"),
                                          QStringLiteral("Untitled")}));

    // Each query replaces the one before. "LEDG" finds "My ledger" whatever the case; "id-b" is
    // the Id of the second packet and finds nothing, since only labels are searched; "r" occurs in
    // "My ledger" and "Trezor" but not in "Untitled". Zero takes the singular, "0 seed".
    const struct {
        const char* query;
        QStringList labels;
        QString count;
    } steps[] = {
        {"LEDG", {QStringLiteral("My ledger")}, QStringLiteral("1 seed")},
        {"id-b", {}, QStringLiteral("0 seed")},
        {"r", {QStringLiteral("My ledger"), QStringLiteral("Trezor")}, QStringLiteral("2 seeds")}};
    for (const auto& step : steps) {
        SCOPED_TRACE(step.query);
        search(QString::fromLatin1(step.query));
        EXPECT_EQ(shownLabels(), step.labels);
        EXPECT_EQ(countLine(), step.count);
        EXPECT_EQ(emptyTitle(), step.labels.isEmpty() ? QStringLiteral("No results") : QString());
        EXPECT_FALSE(encryptOffered());
    }
}

TEST_F(SeedsListTest, CardsShowTheLocalDateInEachLanguageAndTheLocationName) {
    // The environment belongs to the whole process, so the former zone is kept and put back at the
    // end. A null value means that TZ was not set.
    const QByteArray zone = qgetenv("TZ");
    // A POSIX zone gives the offset to add to local time to reach UTC, so minus one lies east of
    // it: 08:04 UTC becomes 09:04 on the card. tzset() makes the C library take up the new value.
    qputenv("TZ", "QMT-1"); // one hour ahead of UTC
    tzset();
    // The card shows only the last part of the path: "media/user/BACKUP" becomes "BACKUP".
    const QString backup = location(QStringLiteral("media/user/BACKUP"));
    select({backup});
    save(browsePacket(QStringLiteral("dated"), QStringLiteral("id-a"),
                      QStringLiteral("2024-03-05T08:04:00.000Z")),
         {backup});
    // No file name can be made from such a date: the file is written by hand.
    QDir().mkpath(packetFolderOf(backup));
    QFile undated(packetFolderOf(backup) + QStringLiteral("/seed_undated.json"));
    ASSERT_TRUE(undated.open(QIODevice::WriteOnly));
    undated.write(packetJsonText(browsePacket(QStringLiteral("undated"), QStringLiteral("id-b"),
                                              QStringLiteral("yesterday")))
                      .toUtf8());
    undated.close();
    open();
    // Reads one role of one row as text. A date that cannot be parsed is expected to come back
    // just as it is stored.
    const auto cardData = [&](int row, int role) {
        return screen->model().index(row).data(role).toString();
    };
    // Newest first by the stored text: "yesterday" sorts after "2024-...".
    EXPECT_EQ(cardData(0, SeedListModel::DateRole), QStringLiteral("yesterday"));
    EXPECT_EQ(cardData(1, SeedListModel::LocationRole), QStringLiteral("BACKUP"));
    const struct {
        const char* language;
        QString date;
    } languages[] = {{"en", QStringLiteral("05 Mar 2024 · 09:04")},
                     {"fr", QStringLiteral("05 mars 2024 · 09:04")},
                     {"es", QStringLiteral("05 mar 2024 · 09:04")}};
    // The language changes while the screen stays open, and the same row must then give its date
    // with the month in the new language.
    for (const auto& language : languages) {
        setLanguage(QString::fromLatin1(language.language));
        EXPECT_EQ(cardData(1, SeedListModel::DateRole), language.date) << language.language;
    }
    // Writing a null value back would leave TZ set but empty, which is not the same as unset, so
    // the variable is removed in that case.
    zone.isNull() ? qunsetenv("TZ") : qputenv("TZ", zone);
    tzset();
}

// Each card says how long ago its password was checked, with the reminder for a packet never
// checked or not for a year.
TEST_F(SeedsListTest, CardsTellWhenThePasswordWasLastChecked) {
    // A 64-bit count of milliseconds: 400 days make 34,560,000,000, which does not fit in 32 bits.
    constexpr qint64 day = 24LL * 60 * 60 * 1000;
    select({documents()});
    for (const char* id : {"never", "recent", "old"})
        save(browsePacket(QString::fromLatin1(id), QString::fromLatin1(id)), {documents()});
    // Checks are recorded under the packet's Id and dated back from the fixture's clock. 95 days
    // read as 3 months and bring no reminder; 400 days are past the year and do. "never" gets no
    // record at all.
    recordPasswordCheck(*prefs, QStringLiteral("recent"), clock.nowMs() - 95 * day);
    recordPasswordCheck(*prefs, QStringLiteral("old"), clock.nowMs() - 400 * day);
    open();
    // Collected by label, so that the expectations below do not depend on the order of the rows.
    QHash<QString, QPair<QString, bool>> cards;
    for (int row = 0; row < screen->model().rowCount(); ++row) {
        const QModelIndex index = screen->model().index(row);
        cards.insert(index.data().toString(),
                     {index.data(SeedListModel::PasswordCheckRole).toString(),
                      index.data(SeedListModel::PasswordReminderRole).toBool()});
        // The accessible description has to end with the same sentence as the card, so that a
        // screen reader user learns it too.
        EXPECT_TRUE(index.data(Qt::AccessibleDescriptionRole)
                        .toString()
                        .endsWith(index.data(SeedListModel::PasswordCheckRole).toString()));
    }
    EXPECT_EQ(cards.value(QStringLiteral("never")),
              qMakePair(QStringLiteral("Password never checked"), true));
    EXPECT_EQ(cards.value(QStringLiteral("recent")),
              qMakePair(QStringLiteral("Password checked 3 months ago"), false));
    EXPECT_EQ(cards.value(QStringLiteral("old")),
              qMakePair(QStringLiteral("Password checked 1 year ago"), true));
}

TEST_F(SeedsListTest, DeletingFromTwoLocationsWarnsWhenOneFileStays) {
    // The same deletion runs twice. In the second pass the usb folder refuses: the copy in the
    // documents folder goes, the one on usb stays, and so does the card, with an error message.
    for (const bool oneFails : {false, true}) {
        SCOPED_TRACE(oneFails ? "one location refuses" : "both deleted");
        const QString usb = location(QStringLiteral("usb"));
        select({usb});
        const SeedPacket packet = browsePacket(QStringLiteral("Cold"), QStringLiteral("id-cold"));
        save(packet, {usb, documents()});
        // Set after save(), so that the packet can still be written to usb and only what follows
        // meets the refusal. The first pass sets an empty list.
        files.faultyFolders = oneFails ? QStringList{usb} : QStringList{};
        open();
        // The same packet in two locations makes one card, so one request covers both files.
        ASSERT_EQ(screen->model().rowCount(), 1);
        answerDialogs(false);
        Q_EMIT list()->deleteRequested(0);
        ASSERT_TRUE(waitFor([&] { return asked.size() == 1; }));
        EXPECT_TRUE(QFile::exists(packetFile(usb, packet))) << "a no deletes nothing";

        answerDialogs(true);
        // The counter only grows, so its value is noted before the deletion. Two files are
        // involved, yet it must rise by exactly one, even when one location refuses.
        const int changes = packetsChanged().value();
        reloadAfter([&] { Q_EMIT list()->deleteRequested(0); });
        EXPECT_EQ(asked.back().message, translate(QStringLiteral("detail_delete_msg"),
                                                  {{"label", QStringLiteral("Cold")}}));
        EXPECT_TRUE(asked.back().understandText.isEmpty()) << "no checkbox in the list";
        EXPECT_EQ(packetsChanged().value(), changes + 1);
        EXPECT_FALSE(QFile::exists(packetFile(documents(), packet)));
        EXPECT_EQ(QFile::exists(packetFile(usb, packet)), oneFails);
        EXPECT_EQ(screen->model().rowCount(), oneFails ? 1 : 0) << "the card stays";
        EXPECT_EQ(messageOn(screen),
                  oneFails ? translate(QStringLiteral("seeds_delete_error")) : QString());
        // Time is moved on through the fixture's clock instead of waiting. Objects given to
        // deleteLater() are destroyed only when their event is delivered, so this is done by hand
        // before the message is looked for again.
        clock.advanceSeconds(4);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_EQ(messageOn(screen), QString()) << "shown for 4 seconds";

        // The next pass needs a clean start. `asked` holds two questions by now, so its wait for a
        // size of 1 would not be met, and a file left on usb would still be listed.
        window.reset();
        asked.clear();
        QDir(packetFolderOf(usb)).removeRecursively();
        QDir(packetFolderOf(documents())).removeRecursively();
    }
}

// A folder holding seed A and a stick holding seed B under the same Id: two cards, each with a
// conflict badge, and deleting one leaves the other's files alone.
TEST_F(SeedsListTest, TwoSeedsUnderOneIdShowTwoCardsWithAConflictBadgeAndDeleteApart) {
    const QString usb = location(QStringLiteral("media/user/USB"));
    select({documents(), usb});
    const SeedPacket mine = browsePacket(QStringLiteral("Cold"), QStringLiteral("id-shared"));
    const SeedPacket other = otherSeedWithId(mine);
    // "Alone" lies in both locations and must give one card without a badge: copies of one packet
    // are no conflict. Its early date puts it in the last row, which the search for otherRow below
    // relies on.
    save(browsePacket(QStringLiteral("Alone"), QStringLiteral("id-alone"),
                      QStringLiteral("2025-01-01T00:00:00Z")),
         {documents(), usb});
    save(mine, {documents()});
    save(other, {usb});
    open();
    ASSERT_EQ(screen->model().rowCount(), 3);
    for (int row = 0; row < 3; ++row) {
        const QModelIndex card = screen->model().index(row);
        // The expectation for a row follows from its Id, so the order of the two conflicting cards
        // does not matter.
        const bool shared = screen->model().packetAt(row).id == mine.id;
        SCOPED_TRACE(screen->model().packetAt(row).salt.toStdString());
        EXPECT_EQ(card.data(SeedListModel::ConflictRole).toBool(), shared);
        EXPECT_EQ(card.data(Qt::ToolTipRole)
                      .toString()
                      .contains(QStringLiteral("Another seed carries the same ID")),
                  shared);
        EXPECT_EQ(card.data(Qt::AccessibleDescriptionRole)
                      .toString()
                      .contains(QStringLiteral("Another seed carries the same ID")),
                  shared);
    }

    answerDialogs(true);
    // Both cards carry the same Id, so only the salt tells which one to delete. It is in row 0 or
    // row 1, as "Alone" comes last.
    const int otherRow = screen->model().packetAt(0).salt == other.salt ? 0 : 1;
    reloadAfter([&] { Q_EMIT list()->deleteRequested(otherRow); });

    EXPECT_FALSE(QFile::exists(packetFile(usb, other)));
    // The file of the remaining seed is compared byte for byte, so a rewrite would be noticed as
    // well as a deletion.
    QFile kept(packetFile(documents(), mine));
    ASSERT_TRUE(kept.open(QIODevice::ReadOnly));
    EXPECT_EQ(kept.readAll(), packetJsonText(mine).toUtf8());
    ASSERT_EQ(screen->model().rowCount(), 2);
    EXPECT_EQ(screen->model().packetAt(0).salt, mine.salt);
    EXPECT_FALSE(screen->model().index(0).data(SeedListModel::ConflictRole).toBool())
        << "the conflict is gone with the other seed";
}

TEST_F(SeedsListTest, KeyboardOpensDeletesAndSearches) {
    const SeedPacket packet = browsePacket(QStringLiteral("Keyed"), QStringLiteral("id-k"));
    save(packet, {documents()});
    open();
    // A widget has the keyboard focus only in the active window, so hasFocus() below depends on
    // this call.
    window->activateWindow();
    QTest::keyClick(screen, Qt::Key_F, Qt::ControlModifier);
    EXPECT_TRUE(find(QStringLiteral("seedsSearch"))->hasFocus());

    list()->setFocus();
    // Return and Delete act on the current row, so one has to be chosen before the keys are sent.
    list()->setCurrentIndex(screen->model().index(0));
    QTest::keyClick(list(), Qt::Key_Return);
    ASSERT_EQ(nav.details.size(), 1);
    EXPECT_EQ(nav.details[0].packet.id, packet.id);
    EXPECT_FALSE(nav.details[0].justCreated) << "opened from the list, not just created";
    EXPECT_EQ(nav.details[0].packet.foundInPaths, QStringList{documents()});

    // The answer is no, because only the question raised by the key matters here.
    answerDialogs(false);
    QTest::keyClick(list(), Qt::Key_Delete);
    ASSERT_TRUE(waitFor([&] { return asked.size() == 1; }));
    EXPECT_EQ(asked[0].title, QStringLiteral("Delete?"));
}

TEST_F(SeedsListTest, AClickOnTheCardOpensItAndOnItsDeleteButtonAsks) {
    save(browsePacket(QStringLiteral("Clicked"), QStringLiteral("id-c")), {documents()});
    open();
    const QRect card = list()->visualRect(screen->model().index(0));
    answerDialogs(false);
    // Both clicks go to the viewport, and the point alone decides what they do. Moving the pointer
    // onto the card first also checks that its row is tracked as hovered.
    QTest::mouseMove(list()->viewport(), card.center());
    EXPECT_EQ(list()->hoveredRow(), 0);
    QTest::mouseClick(list()->viewport(), Qt::LeftButton, {},
                      SeedCard::deleteButtonRect(card).center());
    ASSERT_TRUE(waitFor([&] { return asked.size() == 1; }));
    // A click on the delete button must not open the card as well.
    EXPECT_TRUE(nav.details.isEmpty());
    // 30 pixels in from the top left corner is on the card but off its delete button.
    QTest::mouseClick(list()->viewport(), Qt::LeftButton, {}, card.topLeft() + QPoint(30, 30));
    EXPECT_EQ(nav.details.size(), 1);
}

TEST_F(SeedsListTest, APacketSavedElsewhereJoinsAtTheNextChange) {
    open();
    // The file is saved before the counter rises, because the increment starts the reload and the
    // packet has to be there when the folders are read.
    reloadAfter([&] {
        save(browsePacket(QStringLiteral("New one"), QStringLiteral("id-n")), {documents()});
        packetsChanged().increment();
    });
    EXPECT_EQ(shownLabels(), QStringList{QStringLiteral("New one")});
    EXPECT_EQ(countLine(), QStringLiteral("1 seed"));
}

} // namespace
