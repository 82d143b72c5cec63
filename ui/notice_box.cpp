/*
 * Lays out an icon beside a wrapped text and paints a tinted frame behind them. The colours travel
 * two ways: paintEvent() reads the frame's from the palette each time, while the labels keep
 * theirs until refreshColors() sets them again. That is why the appearance callback runs
 * refreshColors() and not just update().
 */
#include "ui/notice_box.h"

#include "ui/appearance.h"
#include "ui/fonts.h"
#include "ui/icons.h"
#include "ui/palette.h"
#include "ui/theme_state.h"
#include "ui/widgets.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>

namespace {
constexpr double cornerRadius = 12;
} // namespace

NoticeBox::NoticeBox(char16_t icon, Tone tone, QWidget* parent)
    : QFrame(parent)
    , tone_(tone)
    , icon_(makeIconLabel(icon, 20, this))
    , text_(makeLabel(QString(), textFont(13), this)) {
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(14, 12, 14, 12);
    row->setSpacing(10);
    // Aligned to the top, so the icon stays beside the first line when the text wraps.
    row->addWidget(icon_, 0, Qt::AlignTop);
    text_->setWordWrap(true);
    text_->setTextInteractionFlags(Qt::NoTextInteraction);
    row->addWidget(text_, 1);
    setFocusPolicy(Qt::NoFocus);
    refreshColors();
    onAppearanceChanged(this, [this] { refreshColors(); });
}

// Overwrites the accessible name each time, so an owner that wants another name must set it after
// the text.
void NoticeBox::setText(const QString& text) {
    text_->setText(text);
    setAccessibleName(text);
}

QString NoticeBox::text() const {
    return text_->text();
}

void NoticeBox::refreshColors() {
    const QColor color = toneColor(tone_, activePalette());
    setTextColor(icon_, color);
    // Neutral and info messages keep the normal text colour and show their tone in the icon and
    // frame; the other tones colour the text as well.
    setTextColor(text_,
                 tone_ == Tone::Neutral || tone_ == Tone::Info ? activePalette().text : color);
    update();
}

void NoticeBox::paintEvent(QPaintEvent*) {
    const Palette& palette = activePalette();
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(withAlpha(toneColor(tone_, palette), 0.35), 1));
    painter.setBrush(toneTint(tone_, palette));
    painter.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), cornerRadius,
                            cornerRadius);
}
