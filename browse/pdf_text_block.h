#pragma once

#include <QColor>
#include <QFont>
#include <QPointF>
#include <QString>

#include <memory>

class QPaintDevice;
class QPainter;
class QTextLayout;

// How a block of text is set. Lengths are in device units.
struct TextStyle {
    QFont font;
    QColor colour;
    qreal extraLineSpacing = 0;
    int maxLines = 0; // 0: as many lines as the text needs; otherwise cut, without an ellipsis
};

// Text laid out once within a width, then measured and drawn. Line breaks in the text are kept;
// long lines wrap at word boundaries, or anywhere when a word is wider than the line.
class TextBlock {
public:
    TextBlock(const QString& text, const TextStyle& style, qreal width, QPaintDevice* device);
    qreal height() const { return height_; }
    void draw(QPainter& painter, QPointF topLeft) const;

private:
    std::shared_ptr<QTextLayout> layout_;
    QColor colour_;
    qreal height_ = 0;
};
