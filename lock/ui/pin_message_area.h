#pragma once

#include <QColor>
#include <QWidget>

class QLabel;

// The message between the dots and the keypad: an optional line of text and an optional pill
// below it. It keeps the height of a full message when empty, so the keypad never jumps.
class PinMessageArea : public QWidget {
    Q_OBJECT
public:
    explicit PinMessageArea(QWidget* parent = nullptr);

    void clear();
    // An empty text hides that part.
    void show(const QString& line, const QColor& lineColor, const QString& pill,
              const QColor& pillColor);

    QString line() const;
    QString pill() const;
    QColor pillColor() const { return pillColor_; }

private:
    QLabel* line_;
    QLabel* pill_;
    QColor pillColor_;
};
