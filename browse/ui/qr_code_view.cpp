/*
 * Draws a QR module matrix into an image and paints the widget from it. The image is kept in
 * cache_ and made anew only after setColors() has dropped it or the device pixel ratio has
 * changed, as when the window moves to another screen.
 */
#include "browse/ui/qr_code_view.h"

#include "ui/palette.h"
#include "ui/theme_state.h"

#include <QPainter>

#include <cmath>

QrColors themeQrColors() {
    if (proThemeNotifier().value())
        return {Qt::white, Qt::black, Qt::black};
    const Palette& palette = activePalette();
    if (palette.dark)
        return {palette.surface, palette.text, palette.accent};
    return {QColor(0xFA, 0xFA, 0xFC), palette.text, palette.accent};
}

QrCodeView::QrCodeView(QrMatrix matrix, int side, int margin, QWidget* parent)
    : QWidget(parent)
    , matrix_(std::move(matrix))
    , side_(side)
    , margin_(margin)
    , colors_(themeQrColors()) {
    setFixedSize(side, side);
}

void QrCodeView::setColors(const QrColors& colors) {
    if (colors == colors_)
        return;
    colors_ = colors;
    cache_ = QImage();
    update();
}

QImage QrCodeView::render(qreal devicePixelRatio) const {
    // With side 220, margin 10 and 57 modules at ratio 1.5, the image is 330 pixels wide, 300 are
    // left inside the margins, a module gets 5 and the offset is (330 - 285) / 2 = 22.
    const int side = static_cast<int>(std::ceil(side_ * devicePixelRatio));
    const int inner = static_cast<int>(std::floor((side_ - 2 * margin_) * devicePixelRatio));
    const int n = matrix_.size();
    // Whole device pixels per module; what is left over widens the margin evenly.
    const int module = std::max(1, inner / n);
    const int offset = (side - n * module) / 2;

    QImage image(side, side, QImage::Format_RGB32);
    image.fill(colors_.background);
    QPainter painter(&image);
    for (int row = 0; row < n; ++row)
        for (int column = 0; column < n; ++column)
            if (matrix_.isDark(row, column))
                painter.fillRect(offset + column * module, offset + row * module, module, module,
                                 matrix_.isFinder(row, column) ? colors_.finders : colors_.modules);
    painter.end();
    // Set only after painting, so that the loops above count in device pixels and not in logical
    // ones.
    image.setDevicePixelRatio(devicePixelRatio);
    return image;
}

void QrCodeView::paintEvent(QPaintEvent*) {
    const qreal ratio = devicePixelRatioF();
    if (cache_.isNull() || cache_.devicePixelRatio() != ratio)
        cache_ = render(ratio);
    QPainter(this).drawImage(QPointF(0, 0), cache_);
}
