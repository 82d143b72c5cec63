/*
 * Lays an eye button over the right end of the inherited line edit and switches the echo mode with
 * it. A click and clear() both go through setRevealed(), which keeps the flag, the echo mode and
 * the button's icon and names in step. The button is in no layout, so an event filter on the line
 * edit moves it at every resize.
 */
#include "ui/password_field.h"

#include "i18n/translate.h"
#include "ui/appearance.h"
#include "ui/buttons.h"
#include "ui/fonts.h"
#include "ui/icons.h"
#include "ui/palette.h"
#include "ui/theme_state.h"

#include <QEvent>
#include <QLineEdit>
#include <QToolButton>

namespace {
constexpr int eyeSize = 32;
constexpr int eyeMargin = 6;
} // namespace

PasswordField::PasswordField(QWidget* parent)
    : TextField(Lines::One, parent)
    , eye_(new QToolButton(lineEdit())) {
    lineEdit()->setEchoMode(QLineEdit::Password);
    lineEdit()->setTextMargins(0, 0, eyeSize, 0);
    lineEdit()->installEventFilter(this);
    eye_->setObjectName(QStringLiteral("passwordEye"));
    eye_->setFont(iconFont(20));
    eye_->setCursor(Qt::PointingHandCursor);
    eye_->setFocusPolicy(Qt::StrongFocus);
    eye_->setFixedSize(eyeSize, eyeSize);
    pressOnEnter(eye_);
    connect(eye_, &QToolButton::clicked, this, [this] { setRevealed(!revealed_); });
    refreshEye();
    onAppearanceChanged(this, [this] { refreshEye(); });
}

void PasswordField::setRevealed(bool revealed) {
    revealed_ = revealed;
    lineEdit()->setEchoMode(revealed ? QLineEdit::Normal : QLineEdit::Password);
    refreshEye();
}

void PasswordField::clear() {
    TextField::clear();
    // A field that is used again starts masked, even if the last password was left showing.
    setRevealed(false);
}

bool PasswordField::eventFilter(QObject* watched, QEvent* event) {
    if (watched == lineEdit() && event->type() == QEvent::Resize)
        placeEye();
    return TextField::eventFilter(watched, event);
}

void PasswordField::placeEye() {
    const QLineEdit* line = lineEdit();
    // In a line edit 300 wide and 44 high the eye lands at x = 300 - 32 - 6 = 262 and y = (44 -
    // 32) / 2 = 6.
    eye_->move(line->width() - eyeSize - eyeMargin, (line->height() - eyeSize) / 2);
}

// The colours are written into the style sheet as text and the names are already translated, so
// both have to be rebuilt when the appearance changes.
void PasswordField::refreshEye() {
    const Palette& palette = activePalette();
    eye_->setText(icons::text(revealed_ ? icons::visibilityOff : icons::visibility));
    eye_->setAccessibleName(translate(revealed_ ? QStringLiteral("kit_hide_password")
                                                : QStringLiteral("kit_show_password")));
    eye_->setToolTip(eye_->accessibleName());
    eye_->setStyleSheet(
        QStringLiteral("QToolButton { border: none; border-radius: 8px; color: %1; "
                       "background: transparent; } QToolButton:hover { color: %2; } "
                       "QToolButton:focus { border: 2px solid %2; }")
            .arg(cssColor(palette.mutedText), cssColor(palette.accent)));
}
