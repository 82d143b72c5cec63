#pragma once

#include <QWidget>

// A bold text filled with the palette's three-colour brand gradient, running from the top-left
// to the bottom-right corner of the text. Line breaks in the text start new lines, `lineHeight`
// times the pixel size apart.
class GradientTitle : public QWidget {
    Q_OBJECT
public:
    GradientTitle(const QString& text, int pixelSize, QWidget* parent = nullptr);
    void setText(const QString& text);
    void setPixelSize(int pixelSize);
    void setLetterSpacing(qreal spacing);
    void setLineHeight(qreal factor);
    // Qt::AlignHCenter (the default) or Qt::AlignLeft.
    void setAlignment(Qt::Alignment alignment);
    QString text() const { return text_; }
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void relayout();
    qreal lineStep() const;

    QString text_;
    qreal lineHeight_ = 0; // 0: the font's own line height
    Qt::Alignment alignment_ = Qt::AlignHCenter;
};
