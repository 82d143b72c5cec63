/*
 * Paints a rail entry from the geometry and helpers of RailEntry, adding only the colours for the
 * hover state. The tint function is called at every paint, so it must not be null.
 */
#include "app/rail_action.h"

#include "ui/palette.h"
#include "ui/theme_state.h"

#include <QPainter>

RailAction::RailAction(char16_t icon, QString shortcutLabel, QColor (*tint)(), QWidget* parent)
    : RailEntry(parent)
    , icon_(icon)
    , shortcutLabel_(std::move(shortcutLabel))
    , tint_(tint) {
    // Reads the member because the parameter has already been moved from.
    setAccessibleDescription(shortcutLabel_);
}

void RailAction::paintEvent(QPaintEvent*) {
    const Palette& palette = activePalette();
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QColor tint = tint_();
    const bool hovered = isHovered();
    // Invalid colours tell paintFrame to leave out fill and border; a focus ring is still drawn.
    paintFrame(painter, hovered ? withAlpha(tint, 0.10) : QColor(),
               hovered ? withAlpha(tint, 0.35) : QColor());
    paintRailIcon(painter, iconRect(), icon_, tint, true);
    if (!isExpanded())
        return;
    paintTexts(painter, shortcutLabel_, hovered ? tint : palette.text, palette.mutedText, false);
}
