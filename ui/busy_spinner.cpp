/*
 * Turns an arc by advancing an angle on a repeating timer and repainting. Showing the widget
 * starts the timer and hiding it stops it, so a hidden spinner costs no wake-ups, and it resumes
 * from the angle it had.
 */
#include "ui/busy_spinner.h"

#include "i18n/translate.h"
#include "lock/clock.h"
#include "ui/appearance.h"
#include "ui/palette.h"
#include "ui/theme_state.h"

#include <QPainter>

namespace {
// 12 degrees each 33 ms makes a full turn in 30 frames, about one second.
constexpr std::chrono::milliseconds frame(33);
constexpr int degreesPerFrame = 12;
} // namespace

BusySpinner::BusySpinner(int diameter, QWidget* parent)
    : QWidget(parent)
    , timer_(appClock().createTimer(TimerKind::Repeating)) {
    setFixedSize(diameter, diameter);
    connect(timer_.get(), &Timer::timeout, this, [this] {
        angle_ = (angle_ + degreesPerFrame) % 360;
        update();
    });
    const auto rename = [this] { setAccessibleName(translate(QStringLiteral("kit_busy"))); };
    rename();
    onAppearanceChanged(this, [this, rename] {
        rename();
        update();
    });
}

// Defined here, where Timer is a complete type; the header only declares it, and unique_ptr needs
// the full type to delete it.
BusySpinner::~BusySpinner() = default;

void BusySpinner::showEvent(QShowEvent* event) {
    timer_->start(frame);
    QWidget::showEvent(event);
}

void BusySpinner::hideEvent(QHideEvent* event) {
    timer_->stop();
    QWidget::hideEvent(event);
}

void BusySpinner::paintEvent(QPaintEvent*) {
    const Palette& palette = activePalette();
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // The stroke grows with the size but never goes below 2: a diameter of 18 gives 2, 36 gives 4.
    // The circle is inset by half of it so the stroke is not clipped.
    const double pen = std::max(2.0, width() / 9.0);
    const QRectF circle = QRectF(rect()).adjusted(pen / 2, pen / 2, -pen / 2, -pen / 2);
    painter.setPen(QPen(withAlpha(palette.accent, 0.2), pen));
    painter.drawEllipse(circle);
    painter.setPen(QPen(palette.accent, pen, Qt::SolidLine, Qt::RoundCap));
    // Qt angles are in sixteenths of a degree, counter-clockwise from three o'clock.
    painter.drawArc(circle, -angle_ * 16, 100 * 16);
}
