#include "ui/notice_box.h"

#include "ui/appearance.h"
#include "ui/fonts.h"
#include "ui/palette.h"
#include "ui/theme_state.h"
#include "ui/widgets.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>

NoticeBox::NoticeBox(char16_t icon, Tone tone, QWidget* parent)
    : QWidget(parent)
    , tone_(tone)
    , icon_(makeIconLabel(icon, 20, this))
    , text_(makeLabel(QString(), textFont(13), this)) {
    text_->setWordWrap(true);
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(16, 14, 16, 14);
    row->setSpacing(12);
    row->addWidget(icon_, 0, Qt::AlignTop);
    row->addWidget(text_, 1);
    recolor();
    onAppearanceChanged(this, [this] { recolor(); });
}

void NoticeBox::setText(const QString& text) {
    text_->setText(text);
    setAccessibleName(text);
}

QString NoticeBox::text() const {
    return text_->text();
}

void NoticeBox::recolor() {
    setTextColor(icon_, toneColor(tone_, activePalette()));
    setTextColor(text_, activePalette().text);
    update();
}

void NoticeBox::paintEvent(QPaintEvent*) {
    const Palette& palette = activePalette();
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(withAlpha(toneColor(tone_, palette), 0.45), 1));
    painter.setBrush(toneTint(tone_, palette));
    painter.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 12, 12);
}
