#pragma once

#include <QColor>
#include <QWidget>

class QLabel;

// The message between the dots and the keypad: an optional line of text and an optional pill
// below it, as wide as the keypad. It keeps the height of a short message when empty, so the
// keypad does not jump, and grows for a longer one. Every message shown is announced to
// assistive technology as a change of the area's accessible name.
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

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void fit();
    void fitPill();

    QLabel* line_;
    QLabel* pill_;
    QColor pillColor_;
    int shortHeight_;
};
