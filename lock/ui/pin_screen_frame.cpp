#include "lock/ui/pin_screen_frame.h"

#include "lock/ui/pin_message_area.h"
#include "ui/appearance.h"
#include "ui/fonts.h"
#include "ui/gradient_title.h"
#include "ui/icon_badge.h"
#include "ui/palette.h"
#include "ui/pin_dots.h"
#include "ui/pin_pad.h"
#include "ui/theme_state.h"
#include "ui/widgets.h"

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
    column_->setContentsMargins(24, 24, 24, 24);
    for (QWidget* part :
         std::initializer_list<QWidget*>{badge_, title_, prompt_, dots_, message_, pad_})
        column_->addWidget(part, 0, Qt::AlignHCenter);

    auto* content = new QWidget;
    auto* centring = new QVBoxLayout(content);
    centring->setContentsMargins(0, 0, 0, 0);
    centring->addStretch();
    centring->addLayout(column_);
    centring->addStretch();
    auto* page = new QVBoxLayout(this);
    page->setContentsMargins(0, 0, 0, 0);
    page->addWidget(makePageScrollArea(content, this));

    const auto repaint = [this] { setTextColor(prompt_, activePalette().text); };
    repaint();
    onAppearanceChanged(this, repaint);
    setCompact(false);
}

void PinScreenFrame::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    setCompact(event->size().height() < compactBelowHeight_);
}

void PinScreenFrame::setCompact(bool compact) {
    compact_ = compact;
    badge_->setDiameter(compact ? 52 : 76);
    title_->setPixelSize(compact ? 20 : 26);
    prompt_->setVisible(!compact || promptWhenCompact_);
    pad_->setCompact(compact);
    column_->setSpacing(compact ? 10 : 18);
}
