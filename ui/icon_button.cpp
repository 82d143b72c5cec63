/*
 * Shows an icon as the text of a tool button and colours it through a style sheet. The sheet holds
 * fixed colours, so repaint() builds it again when the theme or the busy state changes. The
 * spinner is a child that lies over the icon, hidden until setBusy(true).
 */
#include "ui/icon_button.h"

#include "ui/appearance.h"
#include "ui/busy_spinner.h"
#include "ui/buttons.h"
#include "ui/fonts.h"
#include "ui/icons.h"
#include "ui/palette.h"
#include "ui/theme_state.h"

#include <QEvent>

// With the default icon size of 20 the button is 36 px square and the spinner is made with 18.
IconButton::IconButton(char16_t icon, QWidget* parent, int iconSize)
    : QToolButton(parent)
    , spinner_(new BusySpinner(iconSize - 2, this)) {
    setText(icons::text(icon));
    setFont(iconFont(iconSize));
    setFixedSize(iconSize + 16, iconSize + 16);
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::StrongFocus);
    spinner_->hide();
    pressOnEnter(this);
    repaint();
    onAppearanceChanged(this, [this] { repaint(); });
}

// busy_ is set before repaint(), which reads it to choose the icon's colour.
void IconButton::setBusy(bool busy) {
    busy_ = busy;
    spinner_->setVisible(busy);
    setEnabled(!busy);
    repaint();
}

// Qt sends this event when the tooltip is set, so the accessible name follows every new tooltip
// without a setter of its own.
bool IconButton::event(QEvent* event) {
    if (event->type() == QEvent::ToolTipChange)
        setAccessibleName(toolTip());
    return QToolButton::event(event);
}

void IconButton::resizeEvent(QResizeEvent* event) {
    QToolButton::resizeEvent(event);
    spinner_->move((width() - spinner_->width()) / 2, (height() - spinner_->height()) / 2);
}

// Hides QWidget::repaint(): calls inside this class rebuild the style sheet and do not paint at
// once.
void IconButton::repaint() {
    const Palette& p = activePalette();
    // While busy the glyph is drawn transparent so that only the spinner shows.
    const QColor glyph = busy_ ? QColor(Qt::transparent) : p.mutedText;
    // The transparent 2 px border reserves the room of the focus ring, so the icon does not shift
    // on focus. Half the width as radius makes the button round: 18 px for 36. While busy the
    // hover colour is transparent too, or hovering could bring the icon back under the spinner.
    setStyleSheet(QStringLiteral(R"(
QToolButton { color: %1; background: transparent; border: 2px solid transparent;
    border-radius: %2px; }
QToolButton:hover { color: %3; background: %4; }
QToolButton:focus { border-color: %3; }
)")
                      .arg(cssColor(glyph))
                      .arg(width() / 2)
                      .arg(cssColor(busy_ ? QColor(Qt::transparent) : p.accent),
                           cssColor(withAlpha(p.accent, 0.12))));
}
