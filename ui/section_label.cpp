/*
 * Sets up a QLabel's font once and its muted colour again on each appearance change.
 */
#include "ui/section_label.h"

#include "ui/appearance.h"
#include "ui/fonts.h"
#include "ui/palette.h"
#include "ui/theme_state.h"
#include "ui/widgets.h"

SectionLabel::SectionLabel(const QString& text, QWidget* parent)
    : QLabel(text, parent) {
    // Markup in the text is shown as typed, not interpreted.
    setTextFormat(Qt::PlainText);
    QFont font = textFont(11, QFont::Bold);
    font.setLetterSpacing(QFont::AbsoluteSpacing, 1.6);
    setFont(font);
    const auto repaint = [this] { setTextColor(this, activePalette().mutedText); };
    repaint();
    onAppearanceChanged(this, repaint);
}
