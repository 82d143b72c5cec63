/*
 * Draws a checkable button by hand. The constructor sets its fixed size, input behaviour and
 * repaint on appearance changes, while paintEvent works out the colours and the knob's place from
 * the palette and the focus, enabled and checked states. Nothing is kept between paints, so
 * update() is enough to pick up a new palette.
 */
#include "ui/toggle_switch.h"

#include "ui/appearance.h"
#include "ui/buttons.h"
#include "ui/palette.h"
#include "ui/theme_state.h"

#include <QPainter>

namespace {
constexpr int trackWidth = 44;
constexpr int trackHeight = 24;
constexpr int knobInset = 3;
} // namespace

ToggleSwitch::ToggleSwitch(const QString& accessibleName, QWidget* parent)
    : QAbstractButton(parent) {
    setCheckable(true);
    setAccessibleName(accessibleName);
    setFocusPolicy(Qt::StrongFocus);
    setCursor(Qt::PointingHandCursor);
    setFixedSize(sizeHint());
    pressOnEnter(this);
    onAppearanceChanged(this, [this] { update(); });
}

QSize ToggleSwitch::sizeHint() const {
    // Two pixels around the track for the focus ring.
    return {trackWidth + 4, trackHeight + 4};
}

void ToggleSwitch::paintEvent(QPaintEvent*) {
    const Palette& palette = activePalette();
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF track(2, 2, trackWidth, trackHeight);
    const double radius = trackHeight / 2.0;
    if (hasFocus()) {
        painter.setPen(QPen(palette.accent, 2));
        painter.setBrush(Qt::NoBrush);
        // The 2 pixel pen is centred one pixel outside the track, so the ring exactly fills the
        // margin that sizeHint adds.
        painter.drawRoundedRect(track.adjusted(-1, -1, 1, 1), radius + 1, radius + 1);
    }
    const QColor on = isEnabled() ? palette.accent : withAlpha(palette.accent, 0.35);
    painter.setPen(isChecked() ? Qt::NoPen : QPen(palette.border, 1));
    painter.setBrush(isChecked() ? on : palette.surface);
    // The half-pixel inset keeps the 1 pixel border inside the track instead of straddling its
    // edge.
    painter.drawRoundedRect(track.adjusted(0.5, 0.5, -0.5, -0.5), radius, radius);
    const double knob = trackHeight - 2 * knobInset;
    // The track spans x = 2 to 46 and the knob is 24 - 2 * 3 = 18 wide, so it starts at 46 - 3 -
    // 18 = 25 when on and at 2 + 3 = 5 when off.
    const double x = isChecked() ? track.right() - knobInset - knob : track.left() + knobInset;
    painter.setPen(Qt::NoPen);
    painter.setBrush(isChecked() ? fixedColors::onAccent : palette.mutedText);
    painter.drawEllipse(QRectF(x, track.top() + knobInset, knob, knob));
}
