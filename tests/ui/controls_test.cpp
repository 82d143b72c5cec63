/*
 * Drives the interface's controls inside one real window and checks the order of focus, the keys
 * they answer, the names they give to screen readers, and how they follow a change of theme or
 * language. Tests put widgets into the fixture's column through add(), send key and mouse events,
 * and read the state back. Theme and language are shared by the whole process and reach the
 * controls through notifiers, so the fixture sets English before a test and puts theme and
 * language back afterwards.
 */
#include "i18n/translate.h"
#include "tests/fakes/qstring_printer.h"
#include "ui/badge.h"
#include "ui/busy_spinner.h"
#include "ui/buttons.h"
#include "ui/choice_chips.h"
#include "ui/fonts.h"
#include "ui/icons.h"
#include "ui/key_cap.h"
#include "ui/option_list.h"
#include "ui/palette.h"
#include "ui/password_field.h"
#include "ui/section_heading.h"
#include "ui/theme_state.h"
#include "ui/toggle_switch.h"
#include "ui/widgets.h"

#include <QApplication>
#include <QImage>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QToolButton>
#include <QVBoxLayout>

#include <gtest/gtest.h>

namespace {

// The language changes before the notifier fires, because a control that retranslates on the
// signal must already find the new texts.
void setAppLanguage(const QString& code) {
    setLanguage(code);
    languageNotifier().set(code);
}

class ControlsTest : public ::testing::Test {
protected:
    // Widgets added to the column become children of this window, which deletes them with the
    // fixture, so tests keep plain pointers.
    QWidget window;
    QVBoxLayout* column = new QVBoxLayout(&window);

    void SetUp() override { setAppLanguage(QStringLiteral("en")); }
    // Later tests in the process start from these values; text_field_test.cpp, for one, expects
    // French names without choosing a language.
    void TearDown() override {
        proThemeNotifier().set(false);
        darkModeNotifier().set(true);
        setAppLanguage(QStringLiteral("fr"));
    }
    template <class W> W* add(W* widget) {
        column->addWidget(widget);
        return widget;
    }
};

TEST_F(ControlsTest, TabReachesEveryInteractiveControlInOrderAndEachHasAName) {
    auto* password = add(new PasswordField);
    password->setLabel(QStringLiteral("PASSWORD"));
    auto* chips = add(new ChoiceChips);
    chips->setChoices({QStringLiteral("FR"), QStringLiteral("EN")});
    auto* toggle = add(new ToggleSwitch(QStringLiteral("Dark mode")));
    auto* button = add(makeButton(QStringLiteral("Encrypt"), ButtonRole::Accent));
    window.show();
    // Without an active window setFocus() is only remembered and focusWidget() stays null.
    QApplication::setActiveWindow(&window);

    // The password field gives two stops, its editor and its eye, and each chip is a stop of its
    // own.
    const QList<QWidget*> expected = {
        password->lineEdit(),
        password->findChild<QToolButton*>(QStringLiteral("passwordEye")),
        chips->chip(0),
        chips->chip(1),
        toggle,
        button};
    expected.front()->setFocus();
    for (QWidget* widget : expected) {
        EXPECT_EQ(QApplication::focusWidget(), widget) << widget->metaObject()->className();
        // A QPushButton may leave the name empty, since Qt's accessibility then reads its text;
        // the other widgets must set one.
        EXPECT_FALSE(widget->accessibleName().isEmpty() && !qobject_cast<QPushButton*>(widget))
            << widget->metaObject()->className();
        // Tab goes to the widget that really has the focus, so the walk goes on from there even
        // after a mismatch.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    }
    EXPECT_EQ(password->lineEdit()->accessibleName(), QStringLiteral("PASSWORD"));
    EXPECT_EQ(toggle->accessibleName(), QStringLiteral("Dark mode"));
}

TEST_F(ControlsTest, SpaceAndReturnWorkTheSwitchAndTheChipsButTheOwnerMovesTheHighlight) {
    auto* toggle = add(new ToggleSwitch(QStringLiteral("Auto-lock")));
    auto* chips = add(new ChoiceChips);
    chips->setChoices({QStringLiteral("30s"), QStringLiteral("1min"), QStringLiteral("3min")});
    chips->setSelected(2);
    window.show();
    QSignalSpy chosen(chips, &ChoiceChips::chosen);

    QTest::keyClick(toggle, Qt::Key_Space);
    EXPECT_TRUE(toggle->isChecked());
    // Space acts at once, but the effect of Return may land on a later turn of the event loop, so
    // it is waited for.
    QTest::keyClick(toggle, Qt::Key_Return);
    QTRY_COMPARE_WITH_TIMEOUT(toggle->isChecked(), false, 1000);

    // The press only reports index 0. The highlight stays on 2 until the owner calls
    // setSelected(), so an owner can still refuse the choice.
    QTest::keyClick(chips->chip(0), Qt::Key_Space);
    ASSERT_EQ(chosen.count(), 1);
    EXPECT_EQ(chosen.front().front().toInt(), 0);
    EXPECT_EQ(chips->selected(), 2);
    EXPECT_FALSE(chips->chip(0)->isChecked());
    EXPECT_TRUE(chips->chip(2)->isChecked());
    chips->setSelected(0);
    EXPECT_TRUE(chips->chip(0)->isChecked());
    // Index 0 exists in the new list too, so the selection stays.
    chips->setChoices({QStringLiteral("FR")});
    EXPECT_EQ(chips->selected(), 0);
    // With a single chip, 5 is out of range and becomes -1, meaning none selected.
    chips->setSelected(5);
    EXPECT_EQ(chips->selected(), -1);
}

// Options set again replace the old ones: a press on the list reaches the new option alone.
TEST_F(ControlsTest, OptionListNamesEachOptionAndEmitsTheOnePressed) {
    auto* list = add(new OptionList);
    list->setOptions({{QStringLiteral("Old"), QStringLiteral("gone")}});
    list->setOptions({{QStringLiteral("Ledger"), QStringLiteral("2025-03-14  ·  1f0c2a7e")},
                      {QStringLiteral("Trezor"), QStringLiteral("2025-02-01  ·  2b9d4c11")}});
    window.show();
    QSignalSpy chosen(list, &OptionList::chosen);
    ASSERT_EQ(list->count(), 2);
    // Counts the buttons still alive: an old option that was only hidden or waiting for deletion
    // would make it 3.
    EXPECT_EQ(list->findChildren<QPushButton*>().size(), 2);
    EXPECT_EQ(list->option(1)->accessibleName(), QStringLiteral("Trezor"));
    EXPECT_EQ(list->option(1)->accessibleDescription(), QStringLiteral("2025-02-01  ·  2b9d4c11"));
    // The texts sit in a layout inside the button, and a lower height would clip them.
    EXPECT_GE(list->option(0)->height(), list->option(0)->layout()->minimumSize().height());

    QTest::keyClick(list->option(1), Qt::Key_Space);
    QTest::mouseClick(list->option(0), Qt::LeftButton);
    // Return goes last because it may be delivered late; sent earlier, it could upset the expected
    // order 1, 0, 1.
    QTest::keyClick(list->option(1), Qt::Key_Return);
    QTRY_COMPARE_WITH_TIMEOUT(chosen.count(), 3, 1000);
    EXPECT_EQ(chosen[0].front().toInt(), 1);
    EXPECT_EQ(chosen[1].front().toInt(), 0);
    EXPECT_EQ(chosen[2].front().toInt(), 1);
}

TEST_F(ControlsTest, ControlsFollowThePaletteAndTheLanguageInForce) {
    darkModeNotifier().set(true);
    auto* button = add(makeButton(QStringLiteral("Encrypt"), ButtonRole::Accent));
    auto* password = add(new PasswordField);
    auto* spinner = add(new BusySpinner(18));
    auto* eye = password->findChild<QToolButton*>(QStringLiteral("passwordEye"));
    EXPECT_TRUE(button->styleSheet().contains(cssColor(darkPalette().accent)));
    EXPECT_EQ(eye->accessibleName(), QStringLiteral("Show password"));
    EXPECT_EQ(spinner->accessibleName(), QStringLiteral("Working"));

    proThemeNotifier().set(true);
    EXPECT_TRUE(button->styleSheet().contains(cssColor(proPalette().accent)));
    // The old accent must be gone, so the style sheet is replaced and not added to.
    EXPECT_FALSE(button->styleSheet().contains(cssColor(darkPalette().accent)));
    setAppLanguage(QStringLiteral("es"));
    EXPECT_EQ(eye->accessibleName(), QStringLiteral("Mostrar contraseña"));
    EXPECT_EQ(spinner->accessibleName(), QStringLiteral("Procesando"));
}

TEST_F(ControlsTest, PassiveControlsAreNamedByTheirText) {
    auto* badge = add(new Badge(QStringLiteral("AES-256"), Tone::Neutral));
    auto* keyCap = add(new KeyCap(QStringLiteral("Ctrl+E")));
    auto* heading = add(new SectionHeading(2));
    heading->setTexts(QStringLiteral("Password"), QStringLiteral("Minimum 12 characters"));
    EXPECT_EQ(badge->accessibleName(), QStringLiteral("AES-256"));
    // The name follows a later setText(), not just the constructor's text.
    badge->setText(QStringLiteral("3 / 5 attempts"));
    EXPECT_EQ(badge->accessibleName(), QStringLiteral("3 / 5 attempts"));
    EXPECT_EQ(keyCap->accessibleName(), QStringLiteral("Ctrl+E"));
    // The name joins the step number and the title; the hint is left out.
    EXPECT_EQ(heading->accessibleName(), QStringLiteral("2. Password"));
}

// Texts are drawn unshaped; an icon label that took that over from the text around it would
// draw nothing.
TEST_F(ControlsTest, AnIconLabelAmongTextsDrawsItsGlyph) {
    ASSERT_TRUE(loadBundledFonts());
    auto* card = add(new QWidget);
    // The card gets the text font before the label exists, so the label has something to inherit.
    card->setFont(textFont(14));
    QLabel* icon = makeIconLabel(icons::lock, 24, card);
    icon->setFixedSize(40, 40);
    QImage picture(icon->size(), QImage::Format_ARGB32);
    // On a transparent picture, and with no window background drawn, only the glyph can leave
    // visible pixels.
    picture.fill(Qt::transparent);
    icon->render(&picture, QPoint(), QRegion(), QWidget::DrawChildren);
    int drawn = 0;
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x)
            drawn += qAlpha(picture.pixel(x, y)) > 0 ? 1 : 0;
    // Out of 40 x 40 = 1600 pixels.
    EXPECT_GT(drawn, 100);
}

} // namespace
