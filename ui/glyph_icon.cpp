/*
 * Turns one character of the icon font into a QIcon and keeps a button's icon in step with the
 * theme. glyphIcon() paints a fixed colour into a pixmap, so a change of palette needs a new
 * pixmap. setButtonGlyph() therefore paints once at the call and again from its appearance
 * callback.
 */
#include "ui/glyph_icon.h"

#include "ui/appearance.h"
#include "ui/fonts.h"
#include "ui/icons.h"
#include "ui/theme_state.h"

#include <QAbstractButton>
#include <QGuiApplication>
#include <QPainter>
#include <QPixmap>

QIcon glyphIcon(char16_t codepoint, const QColor& color, int pixelSize) {
    // Drawn at the screen's density so the icon is as sharp as the text beside it.
    const qreal ratio = qApp ? qApp->devicePixelRatio() : 1.0;
    // At 18 px and a ratio of 1.5 this holds 27 device pixels a side; the ratio set next lets the
    // drawing below go on counting in 18.
    QPixmap pixmap(QSize(pixelSize, pixelSize) * ratio);
    pixmap.setDevicePixelRatio(ratio);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setFont(iconFont(pixelSize));
    painter.setPen(color);
    painter.drawText(QRect(0, 0, pixelSize, pixelSize), Qt::AlignCenter, icons::text(codepoint));
    painter.end();
    return QIcon(pixmap);
}

void setButtonGlyph(QAbstractButton* button, char16_t codepoint,
                    std::function<QColor(const Palette&)> color, int pixelSize) {
    // Keeps its own colour function and asks it again on each run, so the icon takes the palette
    // then in force.
    const auto apply = [button, codepoint, color = std::move(color), pixelSize] {
        button->setIcon(glyphIcon(codepoint, color(activePalette()), pixelSize));
        button->setIconSize(QSize(pixelSize, pixelSize));
    };
    apply();
    onAppearanceChanged(button, apply);
}
