/*
 * Types, pastes, undoes and copies in the text fields and checks when error messages show, that
 * clear() leaves no history, that the length limit holds, and where copied text ends up. The
 * TextFieldTest cases run one body over the variants table, with a new field each round and its
 * name in the trace. The secret field tests register a MemoryClipboard as the Clipboard service
 * and compare it with Qt's own clipboard. Both outlive a single field, so they are emptied around
 * the checks.
 */
#include "platform/service_registry.h"
#include "tests/fakes/memory_clipboard.h"
#include "tests/fakes/qstring_printer.h"
#include "ui/password_field.h"
#include "ui/text_field.h"
#include "workflows/secret_clipboard.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QInputMethodEvent>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

#include <algorithm>

namespace {

// A validator returns its message, or an empty string when the text is accepted.
QString required(const QString& text) {
    return text.isEmpty() ? QStringLiteral("Required field") : QString();
}

// Types into whichever editor the field has, as a person would.
void type(TextField& field, const QString& text) {
    QTest::keyClicks(field.editor(), text);
}

// One undo step may take back only the last edit, so several presses are sent to bring up anything
// older.
void undoAll(TextField& field) {
    for (int i = 0; i < 5; ++i)
        QTest::keyClick(field.editor(), Qt::Key_Z, Qt::ControlModifier);
}

// make builds a new field on each call, since undo history, error state and length limit would
// otherwise carry over between rounds.
struct Variant {
    const char* name;
    std::function<std::unique_ptr<TextField>()> make;
};

const Variant variants[] = {
    {"one line", [] { return std::make_unique<TextField>(TextField::Lines::One); }},
    {"many lines", [] { return std::make_unique<TextField>(TextField::Lines::Many); }},
    {"password", [] { return std::make_unique<PasswordField>(); }},
};

TEST(TextFieldTest, TheValidatorMessageShowsOnlyAfterASubmitThenFollowsEdits) {
    for (const Variant& variant : variants) {
        SCOPED_TRACE(variant.name);
        auto field = variant.make();
        field->setValidator(required);
        field->show();
        // Typing and deleting leaves the field empty, which the validator rejects, yet nothing
        // shows because validate() has not run.
        type(*field, QStringLiteral("ab"));
        QTest::keyClick(field->editor(), Qt::Key_Backspace);
        QTest::keyClick(field->editor(), Qt::Key_Backspace);
        EXPECT_EQ(field->error(), QString()) << "empty, but not submitted yet";

        // validate() stands for the submit: it returns false and from here on the message follows
        // each edit.
        EXPECT_FALSE(field->validate());
        EXPECT_EQ(field->error(), QStringLiteral("Required field"));
        // The message is also the editor's accessible description, so a screen reader can read it
        // out.
        EXPECT_EQ(field->editor()->accessibleDescription(), QStringLiteral("Required field"));

        type(*field, QStringLiteral("x"));
        EXPECT_EQ(field->error(), QString());
        QTest::keyClick(field->editor(), Qt::Key_Backspace);
        EXPECT_EQ(field->error(), QStringLiteral("Required field"));

        // clear() returns the field to its state before a submit: it is empty again, but without a
        // message.
        field->clear();
        EXPECT_EQ(field->error(), QString());
        type(*field, QStringLiteral("y"));
        QTest::keyClick(field->editor(), Qt::Key_Backspace);
        EXPECT_EQ(field->error(), QString()) << "clear() waits for the next submit again";
        field->setText(QStringLiteral("z"));
        EXPECT_TRUE(field->validate());
    }
}

TEST(TextFieldTest, AfterClearUndoBringsNothingBack) {
    for (const Variant& variant : variants) {
        SCOPED_TRACE(variant.name);
        auto field = variant.make();
        field->show();
        type(*field, QStringLiteral("abandon ability"));
        // Replacing the whole text is a separate kind of edit from typing, and the history must
        // lose both.
        field->setText(field->text() + QStringLiteral(" able")); // a paste-like replace
        type(*field, QStringLiteral("!"));
        field->clear();
        undoAll(*field);
        EXPECT_EQ(field->text(), QString());
        // The editor's own undo is called as well, because swallowed shortcuts alone could hide a
        // history that still holds the text.
        if (QLineEdit* line = field->lineEdit()) {
            line->undo();
            line->redo();
            EXPECT_FALSE(line->isUndoAvailable());
        } else {
            field->textEdit()->undo();
            EXPECT_FALSE(field->textEdit()->document()->isUndoAvailable());
        }
        EXPECT_EQ(field->text(), QString());
    }
}

// Typing, pasting, setting and an input method's text all stop at the maximum length; what was
// cut is the end of what came, and deleting makes room again.
TEST(TextFieldTest, NoWayOfEnteringTextGoesPastTheMaximumLength) {
    for (const Variant& variant : variants) {
        SCOPED_TRACE(variant.name);
        auto field = variant.make();
        field->setMaxLength(5);
        field->show();
        field->setText(QStringLiteral("abcdefgh"));
        EXPECT_EQ(field->text(), QStringLiteral("abcde"));
        type(*field, QStringLiteral("x"));
        // In the field with many lines Return would insert a line break, a sixth character; at the
        // limit it must add nothing.
        QTest::keyClick(field->editor(), Qt::Key_Return);
        EXPECT_EQ(field->text(), QStringLiteral("abcde"));

        field->clear();
        // Two characters leave room for three, so pasting 123456 gives ab123.
        type(*field, QStringLiteral("ab"));
        QGuiApplication::clipboard()->setText(QStringLiteral("123456"));
        QTest::keyClick(field->editor(), Qt::Key_V, Qt::ControlModifier);
        EXPECT_EQ(field->text(), QStringLiteral("ab123"));

        // Two deletions leave ab1 and room for two, so the committed xyz gives ab1xy.
        QTest::keyClick(field->editor(), Qt::Key_Backspace);
        QTest::keyClick(field->editor(), Qt::Key_Backspace);
        // An input method commits its text in an event of its own, without key presses, so a limit
        // checked on keys alone would miss it.
        QInputMethodEvent composed;
        composed.setCommitString(QStringLiteral("xyz"));
        QCoreApplication::sendEvent(field->editor(), &composed);
        EXPECT_EQ(field->text(), QStringLiteral("ab1xy"));
        QGuiApplication::clipboard()->clear();
    }
}

// The eye's name says what a press will do: "Afficher" while the password is hidden, "Masquer"
// while it is shown.
TEST(PasswordFieldTest, TheEyeShowsAndHidesFromTheKeyboardAndClearHidesAgain) {
    PasswordField field;
    field.show();
    auto* eye = field.findChild<QToolButton*>(QStringLiteral("passwordEye"));
    ASSERT_TRUE(eye);
    EXPECT_EQ(field.lineEdit()->echoMode(), QLineEdit::Password);
    EXPECT_EQ(eye->accessibleName(), QStringLiteral("Afficher le mot de passe"));
    // StrongFocus lets Tab reach the eye, not just a click.
    EXPECT_EQ(eye->focusPolicy(), Qt::StrongFocus);

    QTest::keyClick(eye, Qt::Key_Space);
    EXPECT_TRUE(field.isRevealed());
    EXPECT_EQ(field.lineEdit()->echoMode(), QLineEdit::Normal);
    EXPECT_EQ(eye->accessibleName(), QStringLiteral("Masquer le mot de passe"));
    QTest::keyClick(eye, Qt::Key_Return);
    QTest::qWait(0); // animateClick lands on the next turn of the event loop
    QTRY_COMPARE_WITH_TIMEOUT(field.isRevealed(), false, 1000);

    // Revealed again by hand, so that the Password mode checked below can only come from clear().
    field.setRevealed(true);
    field.clear();
    EXPECT_EQ(field.lineEdit()->echoMode(), QLineEdit::Password);
}

class SecretFieldTest : public ::testing::Test {
protected:
    // Shared with the service registry, so the test can read what was copied to it.
    std::shared_ptr<MemoryClipboard> secretCopies = std::make_shared<MemoryClipboard>();

    void SetUp() override {
        services().clear();
        services().add<Clipboard>(secretCopies);
        QGuiApplication::clipboard()->clear();
    }
    // The secret clipboard is cleared while its Clipboard service is still registered; emptying
    // the registry first would take that service away.
    void TearDown() override {
        secretClipboard().clearIfStillOurs();
        services().clear();
    }
};

// Opens the editor's context menu (as the menu key does) and chooses the entry with that text
// (Qt's own, untranslated in the tests).
void chooseFromMenu(TextField& field, const char* entry) {
    QWidget* editor = field.editor();
    const QPoint at(4, 4);
    QContextMenuEvent request(QContextMenuEvent::Keyboard, at, editor->mapToGlobal(at));
    // sendEvent() has to return with the menu still open, so this relies on the editor showing it
    // without blocking; it is then the active popup.
    QCoreApplication::sendEvent(editor, &request);
    auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
    // A failed ASSERT here leaves only this helper. The calling test goes on and fails too, as
    // nothing was copied.
    ASSERT_TRUE(menu);
    const QList<QAction*> actions = menu->actions();
    const auto action = std::find_if(actions.begin(), actions.end(), [entry](QAction* a) {
        // Qt puts the shortcut after a tab, as in "&Copy\tCtrl+C", so only the part before it is
        // compared.
        return a->text().section(u'\t', 0, 0) == QLatin1String(entry);
    });
    ASSERT_NE(action, actions.end());
    (*action)->trigger();
    // trigger() does not close the menu, and an open one could be taken for the next round's
    // popup.
    menu->close();
}

// A secret field lets its text out only through the secret clipboard: Copy and Cut, by key or
// from the context menu, mark the copy secret and leave the plain clipboard alone.
TEST_F(SecretFieldTest, CopyAndCutGoOnlyToTheSecretClipboard) {
    const Variant secretFields[] = {
        {"many lines", [] { return std::make_unique<TextField>(TextField::Lines::Many); }},
        {"shown password",
         [] {
             // Revealed because a hidden password copies nothing, which the last test covers.
             auto password = std::make_unique<PasswordField>();
             password->setRevealed(true);
             return password;
         }},
    };
    const struct {
        const char* name;
        std::function<void(TextField&)> take;
        // Whether the field must end up empty or keep its text.
        bool cuts;
    } ways[] = {
        {"Ctrl+C",
         [](TextField& f) { QTest::keyClick(f.editor(), Qt::Key_C, Qt::ControlModifier); }, false},
        {"Ctrl+X",
         [](TextField& f) { QTest::keyClick(f.editor(), Qt::Key_X, Qt::ControlModifier); }, true},
        {"menu Copy", [](TextField& f) { chooseFromMenu(f, "&Copy"); }, false},
        {"menu Cut", [](TextField& f) { chooseFromMenu(f, "Cu&t"); }, true},
    };
    const QString secret = QStringLiteral("abandon ability able");
    for (const Variant& variant : secretFields) {
        for (const auto& way : ways) {
            SCOPED_TRACE(std::string(variant.name) + ", " + way.name);
            auto field = variant.make();
            field->setSecret(true);
            field->show();
            field->setText(secret);
            QTest::keyClick(field->editor(), Qt::Key_A, Qt::ControlModifier);
            // Emptied before each way, or the text left by the one before would pass the check.
            secretCopies->text.clear();
            way.take(*field);
            EXPECT_EQ(secretCopies->text, secret);
            EXPECT_TRUE(secretCopies->lastWasSecret);
            EXPECT_TRUE(QGuiApplication::clipboard()->text().isEmpty());
            EXPECT_EQ(field->text(), way.cuts ? QString() : secret);
        }
    }
}

// Hidden characters are not copied at all, as a plain password field refuses to.
TEST_F(SecretFieldTest, AHiddenPasswordCopiesNothing) {
    PasswordField field;
    field.setSecret(true);
    field.show();
    field.setText(QStringLiteral("hunter22"));
    // Everything is selected first, so the empty clipboards come from the refusal and not from an
    // empty selection.
    QTest::keyClick(field.editor(), Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(field.editor(), Qt::Key_C, Qt::ControlModifier);
    EXPECT_TRUE(secretCopies->text.isEmpty());
    EXPECT_TRUE(QGuiApplication::clipboard()->text().isEmpty());
}
} // namespace
