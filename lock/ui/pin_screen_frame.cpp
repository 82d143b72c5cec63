/*
 * Builds the PIN entry column once and then adapts it to the height of the window. The constructor
 * stacks the parts, centres the stack between two stretches and puts it in a scroll area, so a
 * column taller than the window can still be reached. Each resize goes through setCompact(), which
 * derives sizes and gaps from one flag. Focus and unhandled keys are routed to the keypad, whose
 * signals a subclass connects itself.
 */
#include "lock/ui/pin_screen_frame.h"

#include "ui/appearance.h"
#include "ui/fonts.h"
#include "ui/gradient_title.h"
#include "ui/icon_badge.h"
#include "ui/palette.h"
#include "ui/pin_dots.h"
#include "ui/pin_key.h"
#include "ui/pin_message_area.h"
#include "ui/pin_pad.h"
#include "ui/theme_state.h"
#include "ui/widgets.h"

#include <QKeyEvent>
#include <QLabel>
#include <QResizeEvent>
#include <QScrollArea>
#include <QVBoxLayout>

PinScreenFrame::PinScreenFrame(char16_t badgeIcon, int compactBelowHeight, bool promptWhenCompact,
                               QWidget* parent)
    : QWidget(parent)
    , compactBelowHeight_(compactBelowHeight)
    , promptWhenCompact_(promptWhenCompact)
    , column_(new QVBoxLayout)
    , badge_(new IconBadge(badgeIcon, 76))
    , title_(new GradientTitle(QStringLiteral("Quillmark"), 26))
    , prompt_(makeLabel(QString(), textFont(16, QFont::DemiBold)))
    , dots_(new PinDots)
    , message_(new PinMessageArea)
    , pad_(new PinPad) {
    prompt_->setObjectName(QStringLiteral("pinPrompt"));
    prompt_->setAlignment(Qt::AlignCenter);
    for (QWidget* part :
         std::initializer_list<QWidget*>{badge_, title_, prompt_, dots_, message_, pad_})
        column_->addWidget(part, 0, Qt::AlignHCenter);

    auto* content = new QWidget;
    auto* centring = new QVBoxLayout(content);
    centring->setContentsMargins(0, 0, 0, 0);
    centring->addStretch();
    centring->addLayout(column_);
    centring->addStretch();
    // Colour and sizes before the scroll area measures the content: set after, they would make
    // it measure the page again.
    const auto repaint = [this] { setTextColor(prompt_, activePalette().text); };
    repaint();
    onAppearanceChanged(this, repaint);
    // Must follow addLayout(), which gives the prompt its parent: setVisible(true) on a parentless
    // label would open it as a window of its own.
    setCompact(false);
    auto* page = new QVBoxLayout(this);
    page->setContentsMargins(0, 0, 0, 0);
    page->addWidget(makePageScrollArea(content, this));
    // Lets the setFocus() in showEvent() land on the first key.
    setFocusProxy(pad_->firstKey());
}

void PinScreenFrame::addBelowPad(QWidget* widget) {
    column_->addWidget(widget, 0, Qt::AlignHCenter);
}

void PinScreenFrame::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    // The limit itself is not compact: with a limit of 500, a height of 499 is compact and 500 is
    // not.
    setCompact(event->size().height() < compactBelowHeight_);
}

void PinScreenFrame::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    setFocus(Qt::OtherFocusReason);
}

void PinScreenFrame::keyPressEvent(QKeyEvent* event) {
    if (!pad_->typeKey(*event))
        QWidget::keyPressEvent(event);
}

// The compact column fits a window 450 high, keypad included.
void PinScreenFrame::setCompact(bool compact) {
    compact_ = compact;
    badge_->setDiameter(compact ? 36 : 76);
    title_->setPixelSize(compact ? 20 : 26);
    prompt_->setVisible(!compact || promptWhenCompact_);
    pad_->setCompact(compact);
    // Read after the pad has changed size, so that the message is as wide as the keypad in its new
    // form.
    message_->setFixedWidth(pad_->sizeHint().width());
    column_->setSpacing(compact ? 6 : 18);
    column_->setContentsMargins(24, compact ? 8 : 24, 24, compact ? 8 : 24);
}
