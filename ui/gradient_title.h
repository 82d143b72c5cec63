#pragma once

#include <QWidget>

// A bold text filled with the palette's three-colour brand gradient, running from the top-left
// to the bottom-right corner of the text.
class GradientTitle : public QWidget {
    Q_OBJECT
public:
    GradientTitle(const QString& text, int pixelSize, QWidget* parent = nullptr);
    void setPixelSize(int pixelSize);
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QString text_;
};
