/*
 * Connects the keypad, the dots and a PinCheck into one PIN entry screen. Key presses go to the
 * check, and its changes come back through refresh, which sets the widgets anew from the check's
 * state. When the check passes, the caller's callback runs. Painting puts a nearly opaque tint
 * over the backdrop picture.
 */
#include "lock/ui/lock_screen.h"

#include "i18n/translate.h"
#include "ui/appearance.h"
#include "ui/first_frame.h"
#include "ui/icons.h"
#include "ui/palette.h"
#include "ui/pin_check.h"
#include "ui/pin_dots.h"
#include "ui/pin_pad.h"
#include "ui/theme_state.h"

#include <QLabel>
#include <QLinearGradient>
#include <QPainter>

LockScreen::LockScreen(std::function<void()> onUnlock, QWidget* parent)
    : PinScreenFrame(icons::lock, compactBelowHeight, false, parent)
    , onUnlock_(std::move(onUnlock))
    , check_(new PinCheck(this)) {
    setObjectName(QStringLiteral("lockScreen"));
    setFocusPolicy(Qt::StrongFocus);
    connect(pad(), &PinPad::digitPressed, check_, &PinCheck::enterDigit);
    connect(pad(), &PinPad::backspacePressed, check_, &PinCheck::eraseDigit);
    connect(check_, &PinCheck::changed, this, &LockScreen::refresh);
    connect(check_, &PinCheck::wrongPin, dots(), &PinDots::shake);
    // The callback must not be empty: calling an empty std::function throws.
    connect(check_, &PinCheck::passed, this, [this] { onUnlock_(); });
    onAppearanceChanged(this, [this] { refresh(); });
    // Brings the widgets in line with the check before it has sent its first signal.
    refresh();
    // The keyring is reached once the window is open (its library loads on first use). A PIN
    // typed before the state arrives is still checked against the stored lock-out.
    runAfterFirstFrame(this, [this] { check_->loadState(); });
}

void LockScreen::refresh() {
    // Translated at each refresh, not just once in the constructor.
    prompt()->setText(translate(QStringLiteral("lock_title")));
    dots()->setState(check_->digitCount(), check_->error());
    pad()->setEnabled(check_->acceptsDigits());
    check_->showMessage(message());
    update();
}

void LockScreen::setBackdrop(const QPixmap& backdrop) {
    backdrop_ = backdrop;
    update();
}

void LockScreen::paintEvent(QPaintEvent*) {
    const Palette& palette = activePalette();
    QPainter painter(this);
    // Until a backdrop is set, the tint alone is painted.
    if (!backdrop_.isNull()) {
        // The picture may be smaller than the screen and is stretched to fill it; smoothing keeps
        // its pixels from showing as blocks.
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
        painter.drawPixmap(rect(), backdrop_);
    }
    QLinearGradient tint(0, 0, 0, height());
    tint.setColorAt(0, withAlpha(palette.pageBackground, 0.97));
    tint.setColorAt(1, withAlpha(palette.surface, 0.97));
    painter.fillRect(rect(), tint);
}
