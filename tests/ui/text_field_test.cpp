#include "tests/fakes/qstring_printer.h"
#include "ui/password_field.h"
#include "ui/text_field.h"

#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

namespace {

QString required(const QString& text) {
    return text.isEmpty() ? QStringLiteral("Required field") : QString();
}

// Types into whichever editor the field has, as a person would.
void type(TextField& field, const QString& text) {
    QTest::keyClicks(field.editor(), text);
}

void undoAll(TextField& field) {
    for (int i = 0; i < 5; ++i)
        QTest::keyClick(field.editor(), Qt::Key_Z, Qt::ControlModifier);
}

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
        type(*field, QStringLiteral("ab"));
        QTest::keyClick(field->editor(), Qt::Key_Backspace);
        QTest::keyClick(field->editor(), Qt::Key_Backspace);
        EXPECT_EQ(field->error(), QString()) << "empty, but not submitted yet";

        EXPECT_FALSE(field->validate());
        EXPECT_EQ(field->error(), QStringLiteral("Required field"));
        EXPECT_EQ(field->editor()->accessibleDescription(), QStringLiteral("Required field"));

        type(*field, QStringLiteral("x"));
        EXPECT_EQ(field->error(), QString());
        QTest::keyClick(field->editor(), Qt::Key_Backspace);
        EXPECT_EQ(field->error(), QStringLiteral("Required field"));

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
        field->setText(field->text() + QStringLiteral(" able")); // a paste-like replace
        type(*field, QStringLiteral("!"));
        field->clear();
        undoAll(*field);
        EXPECT_EQ(field->text(), QString());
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

TEST(PasswordFieldTest, TheEyeShowsAndHidesFromTheKeyboardAndClearHidesAgain) {
    PasswordField field;
    field.show();
    auto* eye = field.findChild<QToolButton*>(QStringLiteral("passwordEye"));
    ASSERT_TRUE(eye);
    EXPECT_EQ(field.lineEdit()->echoMode(), QLineEdit::Password);
    EXPECT_EQ(eye->accessibleName(), QStringLiteral("Afficher le mot de passe"));
    EXPECT_EQ(eye->focusPolicy(), Qt::StrongFocus);

    QTest::keyClick(eye, Qt::Key_Space);
    EXPECT_TRUE(field.isRevealed());
    EXPECT_EQ(field.lineEdit()->echoMode(), QLineEdit::Normal);
    EXPECT_EQ(eye->accessibleName(), QStringLiteral("Masquer le mot de passe"));
    QTest::keyClick(eye, Qt::Key_Return);
    QTest::qWait(0); // animateClick lands on the next turn of the event loop
    QTRY_COMPARE_WITH_TIMEOUT(field.isRevealed(), false, 1000);

    field.setRevealed(true);
    field.clear();
    EXPECT_EQ(field.lineEdit()->echoMode(), QLineEdit::Password);
}

} // namespace
