#include "ui/glyph_icon.h"

#include "ui/appearance.h"
#include "ui/fonts.h"
#include "ui/icons.h"
#include "ui/theme_state.h"

#include <QAbstractButton>
#include <QGuiApplication>
#include <QPainter>
#include <QPixmap>

QIcon glyphIcon(char16_t icon, const QColor& color, int pixelSize) {
    // Drawn at the screen's density so the icon is as sharp as the text beside it.
    const qreal ratio = qGuiApp ? qGuiApp->devicePixelRatio() : 1.0;
    QPixmap pixmap(QSize(pixelSize, pixelSize) * ratio);
    pixmap.setDevicePixelRatio(ratio);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::TextAntialiasing);
    painter.setPen(color);
    painter.setFont(iconFont(pixelSize));
    painter.drawText(QRect(0, 0, pixelSize, pixelSize), Qt::AlignCenter, icons::text(icon));
    painter.end();
    // The same pixmap when disabled: the button's own opacity already dims it.
    QIcon result;
    result.addPixmap(pixmap, QIcon::Normal);
    result.addPixmap(pixmap, QIcon::Disabled);
    return result;
}

void setButtonGlyph(QAbstractButton* button, char16_t icon,
                    std::function<QColor(const Palette&)> color, int pixelSize) {
    const auto apply = [button, icon, color = std::move(color), pixelSize] {
        button->setIcon(glyphIcon(icon, color(activePalette()), pixelSize));
        button->setIconSize(QSize(pixelSize, pixelSize));
    };
    apply();
    onAppearanceChanged(button, apply);
}
