/*
 * Draws the row by blending between two states, each a digit count and an error flag. setState()
 * stores the fills reached so far as the start of the blend and restarts change_; paintEvent()
 * mixes that start with the target by the animation's progress. The shake runs on its own through
 * the shakeOffset property and shifts the whole row, so both can play at once.
 */
#include "ui/pin_dots.h"

#include "i18n/translate.h"
#include "ui/appearance.h"
#include "ui/palette.h"
#include "ui/theme_state.h"

#include <QEasingCurve>
#include <QPainter>
#include <QRadialGradient>

namespace {
constexpr qreal filledDiameter = 16;
constexpr qreal emptyDiameter = 14;
constexpr qreal gap = 20;
constexpr qreal margin = 16; // room for the shake and the glow

qreal lerp(qreal from, qreal to, qreal t) {
    return from + (to - from) * t;
}

// The result is opaque, as alpha is not mixed; paintEvent() applies its own alpha afterwards.
QColor mix(const QColor& from, const QColor& to, qreal t) {
    return QColor::fromRgbF(static_cast<float>(lerp(from.redF(), to.redF(), t)),
                            static_cast<float>(lerp(from.greenF(), to.greenF(), t)),
                            static_cast<float>(lerp(from.blueF(), to.blueF(), t)));
}

QEasingCurve easeInOut() {
    QEasingCurve curve(QEasingCurve::BezierSpline);
    curve.addCubicBezierSegment(QPointF(0.42, 0), QPointF(0.58, 1), QPointF(1, 1));
    return curve;
}
} // namespace

PinDots::PinDots(QWidget* parent)
    : QWidget(parent)
    , shake_(this, "shakeOffset") {
    setObjectName(QStringLiteral("pinDots"));
    // Each dot has a slot of the filled size, so one that grows does not push its neighbours: 4 *
    // 16 + 3 * 20 + 2 * 16 = 156 wide, 16 + 32 = 48 high.
    setFixedSize(static_cast<int>(length * filledDiameter + (length - 1) * gap + 2 * margin),
                 static_cast<int>(filledDiameter + 2 * margin));
    change_.setDuration(150);
    change_.setStartValue(0.0);
    change_.setEndValue(1.0);
    change_.setEasingCurve(QEasingCurve::OutCubic);
    connect(&change_, &QVariantAnimation::valueChanged, this, [this] { update(); });

    // Offsets 0, -8, +8, -8, 0 with segment weights 1, 2, 2, 1.
    shake_.setDuration(400);
    // The easing bends the progress of the whole run, not of each segment, so the key positions
    // below are fractions of eased progress rather than of the 400 ms.
    shake_.setEasingCurve(easeInOut());
    shake_.setKeyValues({{0.0, 0.0}, {1.0 / 6, -8.0}, {3.0 / 6, 8.0}, {5.0 / 6, -8.0}, {1.0, 0.0}});
    describe();
    onAppearanceChanged(this, [this] { describe(); });
}

// How many digits are entered, never which.
void PinDots::describe() {
    setAccessibleName(translate(QStringLiteral("lock_pin_dots")));
    setAccessibleDescription(translate(QStringLiteral("lock_pin_count"),
                                       {{QStringLiteral("n"), QString::number(count_)}}));
}

void PinDots::setState(int count, bool error) {
    if (count == count_ && error == error_)
        return;
    // Must be read before the restart, and the fills computed before count_ changes, because they
    // describe the old blend. A dot caught at 0.6 on its way from 0 to 1 starts the next blend at
    // 0.6 instead of jumping.
    const qreal t = change_.currentValue().toReal();
    for (int i = 0; i < length; ++i)
        fromFill_[static_cast<size_t>(i)] =
            lerp(fromFill_[static_cast<size_t>(i)], i < count_ ? 1.0 : 0.0, t);
    fromError_ = error_;
    count_ = count;
    error_ = error;
    describe();
    // start() does nothing on an animation that is already running, so it is stopped first.
    change_.stop();
    change_.start();
}

void PinDots::shake() {
    shake_.stop();
    shake_.start();
}

void PinDots::setShakeOffset(qreal offset) {
    shakeOffset_ = offset;
    update();
}

QColor PinDots::filledColor(bool error) const {
    return error ? activePalette().error : activePalette().accent;
}

void PinDots::paintEvent(QPaintEvent*) {
    // When no change is running, the target state is drawn as it is and the stored start has no
    // effect.
    const qreal t =
        change_.state() == QAbstractAnimation::Running ? change_.currentValue().toReal() : 1.0;
    const QColor filled = mix(filledColor(fromError_), filledColor(error_), t);
    const QColor ring = activePalette().mutedText;
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.translate(shakeOffset_, 0);
    for (int i = 0; i < length; ++i) {
        // Going from one digit to two, at t = 0.5 dot 0 stays at 1, dot 1 is at 0.5 with radius 15
        // / 2 = 7.5, and dots 2 and 3 stay at 0. A partly filled dot gets both the disc and the
        // fading ring.
        const qreal fill = lerp(fromFill_[static_cast<size_t>(i)], i < count_ ? 1.0 : 0.0, t);
        const QPointF centre(margin + filledDiameter / 2 + i * (filledDiameter + gap),
                             height() / 2.0);
        const qreal radius = lerp(emptyDiameter, filledDiameter, fill) / 2;
        if (fill > 0) {
            QRadialGradient glow(centre, radius * 2.2);
            glow.setColorAt(0, withAlpha(filled, 0.45 * fill));
            glow.setColorAt(1, withAlpha(filled, 0));
            painter.setPen(Qt::NoPen);
            painter.setBrush(glow);
            painter.drawEllipse(centre, radius * 2.2, radius * 2.2);
            painter.setBrush(withAlpha(filled, fill));
            painter.drawEllipse(centre, radius, radius);
        }
        if (fill < 1) {
            painter.setBrush(Qt::NoBrush);
            painter.setPen(QPen(withAlpha(ring, 1 - fill), 1.5));
            // Half the 1.5 pen width is taken off, so the ring's outer edge lies on the radius.
            painter.drawEllipse(centre, radius - 0.75, radius - 0.75);
        }
    }
}
