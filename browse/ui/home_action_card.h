#pragma once

#include <QAbstractButton>
#include <QColor>

class QLabel;
class QVariantAnimation;

// One of the two large cards of the home screen: icon, title, subtitle, the shortcut as a key
// cap and a forward arrow on a diagonal gradient of its colour. While the pointer is over it,
// it grows to 101.5 % and glows more (200 ms); in the pro palette it is plain. Click, Space or
// Enter presses it.
class HomeActionCard : public QAbstractButton {
    Q_OBJECT
public:
    // `tint` is read when painting, so that it follows the palette in force.
    HomeActionCard(char16_t icon, const QString& shortcut, QColor (*tint)(),
                   QWidget* parent = nullptr);

    void setTexts(const QString& title, const QString& subtitle);
    // 0 at rest, 1 fully hovered.
    qreal hoverLevel() const { return hover_; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;

private:
    void animateHover(qreal to);
    void repaintTexts();

    QColor (*tint_)();
    QLabel* icon_;
    QLabel* title_;
    QLabel* subtitle_;
    QLabel* arrow_;
    QVariantAnimation* hoverAnimation_;
    qreal hover_ = 0;
};
