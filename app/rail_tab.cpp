/*
 * Paints one tab of the rail from its selected, hovered and expanded state. The owner sets the
 * selection through setSelected(), which only stores the flag and schedules a repaint; the colours
 * are read from the active palette at each paint.
 */
#include "app/rail_tab.h"

#include "ui/palette.h"
#include "ui/theme_state.h"

#include <QPainter>

RailTab::RailTab(char16_t icon, QString shortcutLabel, QWidget* parent)
    : RailEntry(parent)
    , icon_(icon)
    , shortcutLabel_(std::move(shortcutLabel)) {
    setAccessibleDescription(shortcutLabel_);
}

void RailTab::setSelected(bool selected) {
    selected_ = selected;
    update();
}

void RailTab::paintEvent(QPaintEvent*) {
    const Palette& palette = activePalette();
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    QColor fill, border, color = palette.mutedText;
    // Selection wins over hover. With neither, fill and border stay invalid colours and the icon
    // is muted.
    if (selected_) {
        fill = withAlpha(palette.accent, 0.12);
        border = withAlpha(palette.accent, 0.45);
        color = palette.accent;
    } else if (isHovered()) {
        fill = withAlpha(palette.text, 0.06);
        color = palette.text;
    }
    paintFrame(painter, fill, border);
    paintRailIcon(painter, iconRect(), icon_, color, selected_);
    if (!isExpanded())
        return;
    const QColor shortcutColor = selected_ || isHovered() ? palette.mutedText : QColor();
    paintTexts(painter, shortcutLabel_, color, shortcutColor, selected_);
}
