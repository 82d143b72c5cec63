// Under a real X server (ctest starts one with xvfb-run): what the text fields put on the
// primary selection, which any program pastes with a middle click and clipboard managers keep.
#include "tests/fakes/qstring_printer.h"
#include "ui/password_field.h"
#include "ui/text_field.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QTest>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace {
const QString text = QStringLiteral("abandon ability able");

struct Field {
    const char* name;
    std::function<std::unique_ptr<TextField>()> make;
};

const Field fields[] = {
    {"one line", [] { return std::make_unique<TextField>(TextField::Lines::One); }},
    {"many lines", [] { return std::make_unique<TextField>(TextField::Lines::Many); }},
    {"shown password",
     [] {
         auto password = std::make_unique<PasswordField>();
         password->setRevealed(true);
         return password;
     }},
};

// What a widget receives from a double click: press, release, double click, release.
void doubleClickOnTheFirstWord(TextField& field) {
    QWidget* surface = field.textEdit() ? field.textEdit()->viewport() : field.editor();
    const QPointF at(16, field.textEdit() ? 12 : surface->height() / 2);
    const std::pair<QEvent::Type, Qt::MouseButtons> steps[] = {
        {QEvent::MouseButtonPress, Qt::LeftButton},
        {QEvent::MouseButtonRelease, Qt::NoButton},
        {QEvent::MouseButtonDblClick, Qt::LeftButton},
        {QEvent::MouseButtonRelease, Qt::NoButton}};
    for (const auto& [type, held] : steps) {
        QMouseEvent event(type, at, surface->mapToGlobal(at), Qt::LeftButton, held, {});
        QCoreApplication::sendEvent(surface, &event);
    }
}

struct Selecting {
    const char* name;
    std::function<void(TextField&)> select;
};

const Selecting selectings[] = {
    {"Ctrl+A", [](TextField& f) { QTest::keyClick(f.editor(), Qt::Key_A, Qt::ControlModifier); }},
    {"double click on a word", [](TextField& f) { doubleClickOnTheFirstWord(f); }},
};

// Selecting in a plain field offers the text to the primary selection (which shows the test can
// see it); in a secret field the selection never holds it.
TEST(PrimarySelectionTest, ASecretFieldNeverOffersItsTextToThePrimarySelection) {
    QClipboard* clipboard = QGuiApplication::clipboard();
    ASSERT_TRUE(clipboard->supportsSelection()) << "needs an X server";
    for (const Field& field : fields) {
        for (const Selecting& selecting : selectings) {
            for (const bool secret : {false, true}) {
                SCOPED_TRACE(std::string(field.name) + ", " + selecting.name +
                             (secret ? ", secret" : ", plain"));
                clipboard->clear(QClipboard::Selection);
                auto made = field.make();
                made->setSecret(secret);
                made->resize(400, made->sizeHint().height());
                made->show();
                made->setText(text);
                selecting.select(*made);
                const QString offered = clipboard->text(QClipboard::Selection);
                EXPECT_EQ(offered.isEmpty(), secret) << offered.toStdString();
            }
        }
    }
}
} // namespace
