/*
 * Draws the steps of a short flow and slides the highlight from one to the next. step_ is the step
 * asked for and changes at once; position_ is where the drawing stands and follows as the
 * animation runs. setStep() starts the animation, each value it yields is stored in position_ and
 * asks for a repaint, and paintEvent() derives colours, check marks and lines from position_
 * alone.
 */
#include "workflows/ui/step_indicator.h"

#include "i18n/translate.h"
#include "ui/appearance.h"
#include "ui/fonts.h"
#include "ui/icons.h"
#include "ui/palette.h"
#include "ui/theme_state.h"

#include <QPainter>
#include <QVariantAnimation>

#include <algorithm>

namespace {
constexpr int diameter = 30;
constexpr int labelHeight = 22;
constexpr int animationMs = 300;

// `index` must be below stepCount; a further step needs a key here as well.
QString stepLabel(int index) {
    static const char* const keys[] = {"encrypt_step_seed", "encrypt_step_password",
                                       "encrypt_step_done"};
    return translate(QString::fromLatin1(keys[index]));
}

// Mixes each channel in a straight line: red from 0.2 to 0.8 at amount 0.5 gives 0.5. `amount`
// must lie in 0..1, which the callers ensure by clamping; the result is opaque.
QColor blend(const QColor& from, const QColor& to, double amount) {
    return QColor::fromRgbF(from.redF() + (to.redF() - from.redF()) * amount,
                            from.greenF() + (to.greenF() - from.greenF()) * amount,
                            from.blueF() + (to.blueF() - from.blueF()) * amount);
}
} // namespace

StepIndicator::StepIndicator(QWidget* parent)
    : QWidget(parent)
    , animation_(new QVariantAnimation(this)) {
    setObjectName(QStringLiteral("stepIndicator"));
    animation_->setDuration(animationMs);
    animation_->setEasingCurve(QEasingCurve::InOutQuad);
    connect(animation_, &QVariantAnimation::valueChanged, this, [this](const QVariant& value) {
        position_ = value.toDouble();
        update();
    });
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    refreshTexts();
    onAppearanceChanged(this, [this] { refreshTexts(); });
}

void StepIndicator::setStep(int step) {
    step = std::clamp(step, 0, stepCount - 1);
    if (step == step_)
        return;
    step_ = step;
    animation_->stop();
    // Starts from the drawn position, not from the last step, so a change during a running
    // animation goes on without a jump. Both ends are doubles, since QVariantAnimation
    // interpolates only between values of one type.
    animation_->setStartValue(position_);
    animation_->setEndValue(double(step));
    animation_->start();
    refreshTexts();
}

QSize StepIndicator::sizeHint() const {
    return {360, diameter + labelHeight + 6};
}

void StepIndicator::refreshTexts() {
    setAccessibleName(stepLabel(step_));
    update();
}

double StepIndicator::reached(int index) const {
    // At position 0.25 circle 0 gives 1.25, clamped to 1, circle 1 gives 0.25, and circle 2 gives
    // -0.75, clamped to 0.
    return std::clamp(position_ - index + 1, 0.0, 1.0);
}

void StepIndicator::paintEvent(QPaintEvent*) {
    const Palette& palette = activePalette();
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const double slot = double(width()) / stepCount;
    // With a width of 360 each slot is 120 wide and the centres lie at 60, 180 and 300; the first
    // line then runs from 60 + 21 = 81 to 180 - 21 = 159.
    const auto centre = [&](int index) { return QPointF(slot * (index + 0.5), diameter / 2.0); };
    for (int index = 0; index + 1 < stepCount; ++index) {
        // The line after a circle lights up with that circle's check mark.
        const double done = std::clamp(position_ - index, 0.0, 1.0);
        painter.setPen(QPen(blend(palette.border, palette.accent, done), 2));
        painter.drawLine(centre(index) + QPointF(diameter / 2.0 + 6, 0),
                         centre(index + 1) - QPointF(diameter / 2.0 + 6, 0));
    }
    for (int index = 0; index < stepCount; ++index) {
        const double lit = reached(index);
        // The number gives way to the check mark halfway to the next step. The last circle keeps
        // its number, as position_ ends at 2.
        const bool checked = position_ - index >= 0.5;
        const QRectF circle(centre(index) - QPointF(diameter / 2.0, diameter / 2.0),
                            QSizeF(diameter, diameter));
        painter.setPen(QPen(blend(palette.border, palette.accent, lit), 1.5));
        painter.setBrush(blend(palette.surface, palette.accent, lit));
        painter.drawEllipse(circle);
        painter.setPen(blend(palette.mutedText, fixedColors::onAccent, lit));
        if (checked) {
            painter.setFont(iconFont(18));
            painter.drawText(circle, Qt::AlignCenter, icons::text(icons::check));
        } else {
            painter.setFont(textFont(13, QFont::Bold));
            painter.drawText(circle, Qt::AlignCenter, QString::number(index + 1));
        }
        painter.setFont(textFont(12, lit > 0.5 ? QFont::Bold : QFont::Normal));
        painter.setPen(lit > 0.5 ? palette.text : palette.mutedText);
        painter.drawText(QRectF(slot * index, diameter + 4, slot, labelHeight), Qt::AlignCenter,
                         stepLabel(index));
    }
}
