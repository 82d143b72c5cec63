#pragma once

#include <QString>

class QAbstractButton;
class QPushButton;
class QWidget;

// Buttons of the kit.
//
//   auto* ok = makeButton(translate("detail_delete_btn"), ButtonRole::Red, this);
//   connect(ok, &QPushButton::clicked, this, &Screen::deleteIt);
//
// The button follows the palette in force by itself; its text is the caller's (set it again on
// a language change). Tab reaches it; Space, Return and Enter press it. Disabled, it is drawn at
// 35 % opacity.
enum class ButtonRole {
    Accent,  // filled with the accent: the screen's main action
    Red,     // filled red: destructive actions
    Amber,   // filled amber: actions that need care
    Outline, // bordered, no fill: cancel and secondary actions
};

QPushButton* makeButton(const QString& text, ButtonRole role, QWidget* parent = nullptr);

// Makes Return and Enter press `button` while it has the focus (Space already does).
void pressOnEnter(QAbstractButton* button);
