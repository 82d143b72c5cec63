/*
 * Draws a flat bar from two clamped counts. setProgress() keeps 0 <= done_ <= total_, and
 * percent() and paintEvent() rely on that for their divisions and the fill width.
 */
#include "ui/progress_bar.h"

#include "ui/palette.h"
#include "ui/theme_state.h"

#include <QAccessible>
#include <QPainter>

#include <algorithm>

namespace {
constexpr int barHeight = 6;
} // namespace

ProgressBar::ProgressBar(QWidget* parent)
    : QWidget(parent) {
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
}

void ProgressBar::setProgress(int done, int total) {
    total_ = std::max(total, 0);
    // The total is clamped first, since std::clamp needs an upper bound not below the lower one:
    // (5, -1) becomes 0 of 0.
    done_ = std::clamp(done, 0, total_);
    setAccessibleDescription(QString::number(percent()) + QLatin1Char('%'));
    update();
}

int ProgressBar::percent() const {
    // Rounds down: 2 of 3 gives 66.
    return total_ > 0 ? done_ * 100 / total_ : 0;
}

QSize ProgressBar::sizeHint() const {
    return {200, barHeight};
}

void ProgressBar::paintEvent(QPaintEvent*) {
    const Palette& palette = activePalette();
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    const QRectF track(0, (height() - barHeight) / 2.0, width(), barHeight);
    painter.setBrush(palette.border);
    painter.drawRoundedRect(track, barHeight / 2.0, barHeight / 2.0);
    // Also covers a total of 0, so the division below is never by zero.
    if (done_ == 0)
        return;
    QRectF fill = track;
    fill.setWidth(track.width() * done_ / total_);
    painter.setBrush(palette.accent);
    painter.drawRoundedRect(fill, barHeight / 2.0, barHeight / 2.0);
}
