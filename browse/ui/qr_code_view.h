#pragma once

#include "browse/qr_matrix.h"

#include <QColor>
#include <QImage>
#include <QWidget>

// The colours a QR code is drawn in; the finder patterns may stand out from the other modules.
struct QrColors {
    QColor background;
    QColor modules;
    QColor finders;
    bool operator==(const QrColors&) const = default;
};

// The colours of the theme in force: navy on near-white (light), near-white on dark (dark),
// black on white with black finders (pro).
QrColors themeQrColors();

// A QR code drawn from its module matrix on whole device pixels, so it stays crisp at every
// device pixel ratio; the modules are centred inside a quiet margin of the given width.
class QrCodeView : public QWidget {
    Q_OBJECT
public:
    QrCodeView(QrMatrix matrix, int side, int margin, QWidget* parent = nullptr);

    void setColors(const QrColors& colors);
    // The code as the screen shows it, at `devicePixelRatio` device pixels per logical pixel.
    QImage render(qreal devicePixelRatio) const;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QrMatrix matrix_;
    int side_;
    int margin_;
    QrColors colors_;
    QImage cache_;
};
