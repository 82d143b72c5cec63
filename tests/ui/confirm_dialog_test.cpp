/*
 * Checks which gestures make the confirmation dialog answer yes or no, that an answer comes only
 * once, and what is left on the screen afterwards. The fixture shows a screen, opens the dialog
 * over it and collects the answers in a vector. Dialogs are deleted through posted events, so the
 * tests that expect one to be gone flush those events first and then look for a null pointer and a
 * missing scrim.
 */
#include "tests/fakes/qstring_printer.h"
#include "ui/confirm_dialog.h"
#include "ui/icons.h"

#include <QApplication>
#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QShortcut>
#include <QTest>

#include <gtest/gtest.h>

#include <optional>

namespace {

// A request with an understand row, so its confirm button starts disabled; tests that need a yes
// must tick the row first.
ConfirmRequest deleteRequest() {
    ConfirmRequest request;
    request.icon = icons::deleteForever;
    request.iconTone = Tone::Error;
    request.title = QStringLiteral("Delete?");
    request.message = QStringLiteral("Main ledger will be deleted.");
    request.understandText = QStringLiteral("I understand this action is irreversible.");
    request.cancelText = QStringLiteral("Cancel");
    request.confirmText = QStringLiteral("Delete");
    request.confirmRole = ButtonRole::Red;
    return request;
}

class ConfirmDialogTest : public ::testing::Test {
protected:
    QWidget screen;
    std::vector<bool> answers;
    // A guarded pointer, which turns null when the dialog is deleted; the tests read it to see
    // that the dialog is gone.
    QPointer<ConfirmDialog> dialog;

    void SetUp() override {
        screen.resize(800, 600);
        screen.show();
    }
    // The answerer is set outside the fixture and would outlive the test, so it is removed here
    // lest it answer the dialogs of a later one.
    void TearDown() override { setDialogAnswerer({}); }

    void open(const ConfirmRequest& request = deleteRequest()) {
        dialog = askConfirmation(&screen, request, [this](bool yes) { answers.push_back(yes); });
        ASSERT_TRUE(dialog);
    }
    // Looked up afresh by object name on each call, so it gives null once the scrim has been
    // deleted.
    QWidget* scrim() { return screen.findChild<QWidget*>(QStringLiteral("dialogScrim")); }
};

TEST_F(ConfirmDialogTest, ConfirmStaysDisabledUntilTheRowIsTickedThenAnswersYesOnce) {
    open();
    QPushButton* confirm = dialog->confirmButton();
    EXPECT_FALSE(confirm->isEnabled());
    QTest::mouseClick(confirm, Qt::LeftButton);
    EXPECT_TRUE(answers.empty());

    QWidget* row = dialog->findChild<QWidget*>(QStringLiteral("dialogUnderstandRow"));
    QTest::mouseClick(row, Qt::LeftButton, {}, QPoint(row->width() - 5, 5)); // the row, not the box
    EXPECT_TRUE(dialog->isUnderstood());
    EXPECT_TRUE(confirm->isEnabled());
    // Space on the box itself unticks the row and disables the button again; the second Space
    // ticks it back for the click that follows.
    QTest::keyClick(dialog->understandBox(), Qt::Key_Space);
    EXPECT_FALSE(confirm->isEnabled());
    QTest::keyClick(dialog->understandBox(), Qt::Key_Space);

    QTest::mouseClick(confirm, Qt::LeftButton);
    EXPECT_EQ(answers, std::vector<bool>{true});
    // Runs the deferred deletes now, since the test does not return to an event loop that would do
    // it.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(dialog);
    EXPECT_FALSE(scrim());
}

TEST_F(ConfirmDialogTest, EveryOtherWayOutAnswersNo) {
    using Close = void (*)(ConfirmDialog*, QWidget * scrim);
    const struct {
        const char* name;
        Close close;
    } cases[] = {
        {"Escape", [](ConfirmDialog* d, QWidget*) { QTest::keyClick(d, Qt::Key_Escape); }},
        {"cancel",
         [](ConfirmDialog* d, QWidget*) { QTest::keyClick(d->cancelButton(), Qt::Key_Space); }},
        {"window close", [](ConfirmDialog* d, QWidget*) { d->close(); }},
        {"click outside",
         [](ConfirmDialog*, QWidget* s) {
             QTest::mouseClick(s, Qt::LeftButton, {}, QPoint(5, 5));
         }},
    };
    // The cases share one fixture, so each starts with no answers and opens a dialog of its own.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        answers.clear();
        open();
        // With the row ticked a yes would be possible, so the no must come from the way out being
        // tried.
        dialog->setUnderstood(true);
        ASSERT_TRUE(scrim());
        c.close(dialog, scrim());
        EXPECT_EQ(answers, std::vector<bool>{false});
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_FALSE(dialog);
        EXPECT_FALSE(scrim());
    }
}

TEST_F(ConfirmDialogTest, TheWindowBehindTakesNoKeysOrShortcutsAndGetsItsFocusBack) {
    auto* field = new QLineEdit(&screen);
    field->show();
    field->setFocus();
    int fired = 0;
    auto* shortcut = new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_E), &screen);
    QObject::connect(shortcut, &QShortcut::activated, [&] { ++fired; });
    open();
    // Keys go to the focus widget of the screen, which must now be the scrim and no longer the
    // field.
    QApplication::setActiveWindow(&screen); // the user clicks back into the window behind
    QWidget* focus = screen.focusWidget();
    ASSERT_EQ(focus, scrim());
    QTest::keyClicks(focus, QStringLiteral("abc"));
    // Ctrl+E belongs to the shortcut on the screen; the count staying 0 shows that it is blocked
    // while the dialog is open.
    QTest::keyClick(focus, Qt::Key_E, Qt::ControlModifier);
    EXPECT_EQ(field->text(), QString());
    EXPECT_EQ(fired, 0);

    // Escape on the scrim counts as a no, and closing hands the focus back to the field that had
    // it before.
    QTest::keyClick(focus, Qt::Key_Escape);
    EXPECT_EQ(answers, std::vector<bool>{false});
    EXPECT_EQ(screen.focusWidget(), field);
}

TEST_F(ConfirmDialogTest, AHeldYesKeepsTheDialogOpenUntilItClosesAndNeverAnswersTwice) {
    using Close = void (*)(ConfirmDialog*);
    const struct {
        const char* name;
        Close close;
    } cases[] = {
        {"finish", [](ConfirmDialog* d) { d->finish(); }},
        {"Escape while held", [](ConfirmDialog* d) { QTest::keyClick(d, Qt::Key_Escape); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        answers.clear();
        ConfirmRequest request = deleteRequest();
        // With this set, the yes is delivered at once but the dialog stays visible with its cancel
        // button disabled, until finish() or Escape closes it.
        request.holdOnConfirm = true;
        open(request);
        dialog->setUnderstood(true);
        QTest::keyClick(dialog->confirmButton(), Qt::Key_Space);
        EXPECT_EQ(answers, std::vector<bool>{true});
        EXPECT_TRUE(dialog->isVisible());
        EXPECT_FALSE(dialog->cancelButton()->isEnabled());
        c.close(dialog);
        // Still the single yes: closing a held dialog must not add a no, not even through Escape,
        // which answers no before a confirm.
        EXPECT_EQ(answers, std::vector<bool>{true});
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_FALSE(dialog);
        EXPECT_FALSE(scrim());
    }
}

TEST_F(ConfirmDialogTest, ANoticeHasOnlyItsButtonWhichHasTheFocus) {
    // No cancel or understand text is set, so both widgets are missing and the confirm button is
    // enabled from the start.
    ConfirmRequest request;
    request.title = QStringLiteral("No folder configured");
    request.confirmText = QStringLiteral("Got it");
    open(request);
    EXPECT_FALSE(dialog->cancelButton());
    EXPECT_FALSE(dialog->understandBox());
    EXPECT_TRUE(dialog->confirmButton()->isEnabled());
    EXPECT_EQ(dialog->focusWidget(), dialog->confirmButton());
    QTest::keyClick(dialog->confirmButton(), Qt::Key_Return);
    // The answer to Return is awaited for up to a second, while the tests using Space read it
    // directly.
    QTRY_COMPARE_WITH_TIMEOUT(answers.size(), 1u, 1000);
    EXPECT_TRUE(answers.front());
}

TEST_F(ConfirmDialogTest, TheTestAnswererAnswersWithoutAPersonAndSeesTheRequest) {
    std::vector<QString> asked;
    for (const bool yes : {true, false}) {
        answers.clear();
        // The lambda holds `yes` by reference, so its answer has to arrive within the same turn of
        // the loop, which the wait below ensures.
        setDialogAnswerer([&](const ConfirmRequest& request) {
            asked.push_back(request.title);
            return yes;
        });
        open();
        QTRY_COMPARE_WITH_TIMEOUT(answers.size(), 1u, 1000);
        EXPECT_EQ(answers.front(), yes);
    }
    EXPECT_EQ(asked, (std::vector<QString>{QStringLiteral("Delete?"), QStringLiteral("Delete?")}));
}

TEST_F(ConfirmDialogTest, NothingOpensForAHiddenScreenAndAGoneScreenGetsNoAnswer) {
    QWidget hidden;
    // Called directly, as open() works on the shown screen and asserts that a dialog came back.
    EXPECT_FALSE(
        askConfirmation(&hidden, deleteRequest(), [this](bool yes) { answers.push_back(yes); }));

    auto* shortLived = new QWidget;
    shortLived->show();
    QPointer<ConfirmDialog> orphan =
        askConfirmation(shortLived, deleteRequest(), [this](bool yes) { answers.push_back(yes); });
    ASSERT_TRUE(orphan);
    // Deleting the screen takes its dialog along at once, without a flush of deferred deletes, and
    // the callback must stay silent because whoever asked is gone.
    delete shortLived;
    EXPECT_FALSE(orphan);
    EXPECT_TRUE(answers.empty());
}

} // namespace
