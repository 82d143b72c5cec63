#include "ui/pin_pad.h"

#include "i18n/translate.h"
#include "ui/appearance.h"
#include "ui/icons.h"
#include "ui/pin_key.h"

#include <QEvent>
#include <QGridLayout>
#include <QKeyEvent>

PinPad::PinPad(QWidget* parent)
    : QWidget(parent)
    , grid_(new QGridLayout(this)) {
    setObjectName(QStringLiteral("pinPad"));
    grid_->setContentsMargins(0, 0, 0, 0);
    const auto place = [this](PinKey* key, const QString& name, int row, int column) {
        key->setObjectName(name);
        grid_->addWidget(key, row, column);
        if (!keys_.isEmpty())
            setTabOrder(keys_.last(), key);
        keys_.append(key);
        connect(key, &PinKey::pressed, this, [this, key] {
            if (window()->focusWidget() == key)
                focusedKey_ = key;
        });
    };
    for (const int digit : {1, 2, 3, 4, 5, 6, 7, 8, 9, 0}) {
        auto* key = new PinKey(QString::number(digit), false, this);
        key->setAccessibleName(QString::number(digit));
        connect(key, &PinKey::clicked, this, [this, digit] { Q_EMIT digitPressed(digit); });
        const int row = digit == 0 ? 3 : (digit - 1) / 3;
        const int column = digit == 0 ? 1 : (digit - 1) % 3;
        place(key, QStringLiteral("pinKey%1").arg(digit), row, column);
    }
    // Created after the digits, so it comes last in the Tab order too.
    backspace_ = new PinKey(icons::text(icons::backspace), true, this);
    connect(backspace_, &PinKey::clicked, this, &PinPad::backspacePressed);
    place(backspace_, QStringLiteral("pinKeyBackspace"), 3, 2);
    setCompact(false);
    retranslate();
    onAppearanceChanged(this, [this] { retranslate(); });
}

void PinPad::setCompact(bool compact) {
    grid_->setHorizontalSpacing(compact ? 14 : 20);
    grid_->setVerticalSpacing(compact ? 8 : 14);
    for (PinKey* key : keys_)
        key->setCompact(compact);
}

namespace {
// The X and Wayland key codes of the top row's "1" to "0" (the kernel's KEY_1 to KEY_0, plus 8).
constexpr quint32 topRowFirstCode = 10;
constexpr quint32 topRowLastCode = 19;

// The digit of the key, or -1. On layouts whose top row types symbols without Shift (AZERTY:
// "&", "é"...) the physical key still gives its digit.
int digitOf(const QKeyEvent& event) {
    const int key = event.key();
    if (key >= Qt::Key_0 && key <= Qt::Key_9)
        return key - Qt::Key_0;
    const quint32 code = event.nativeScanCode();
    if (!(event.modifiers() & Qt::ShiftModifier) && code >= topRowFirstCode &&
        code <= topRowLastCode)
        return static_cast<int>(code - topRowFirstCode + 1) % 10;
    return -1;
}
} // namespace

// Only key codes are read, never the event's text: no string of ours ever holds the digit.
bool PinPad::typeKey(const QKeyEvent& event) {
    const Qt::KeyboardModifiers chords = Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier;
    if (event.modifiers() & chords)
        return false;
    const int digit = digitOf(event);
    if (digit < 0 && event.key() != Qt::Key_Backspace)
        return false;
    // A held digit would enter the same digit again and again.
    if (!isEnabled() || (digit >= 0 && event.isAutoRepeat()))
        return true;
    if (digit >= 0)
        Q_EMIT digitPressed(digit);
    else
        Q_EMIT backspacePressed();
    return true;
}

void PinPad::keyPressEvent(QKeyEvent* event) {
    if (!typeKey(*event))
        QWidget::keyPressEvent(event);
}

void PinPad::retranslate() {
    backspace_->setAccessibleName(translate(QStringLiteral("lock_key_delete")));
}

// Disabling the pad while a PIN is checked takes the focus away from the key that was used;
// it comes back with the pad unless the user has moved it elsewhere.
void PinPad::changeEvent(QEvent* event) {
    QWidget::changeEvent(event);
    if (event->type() != QEvent::EnabledChange)
        return;
    QWidget* focus = window()->focusWidget();
    if (isEnabled() && focusedKey_ && (!focus || focus->isAncestorOf(this)))
        focusedKey_->setFocus(Qt::OtherFocusReason);
}
