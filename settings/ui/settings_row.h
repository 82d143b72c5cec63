#pragma once

#include <QAbstractButton>
#include <QColor>

class QHBoxLayout;
class QLabel;
class QVBoxLayout;

// One row of the settings: an icon, a title with an optional line under it and, at the right,
// the row's own controls. A clickable row shows the hand cursor, takes the focus and is pressed
// with a click, Space or Enter; an information row does nothing.
class SettingsRow : public QAbstractButton {
    Q_OBJECT
public:
    // `iconColor` is read when painting, so that it follows the palette in force.
    SettingsRow(char16_t icon, QColor (*iconColor)(), bool clickable, QWidget* parent = nullptr);

    void setTexts(const QString& title, const QString& subtitle = QString());
    void setIcon(char16_t icon);
    QString subtitle() const;
    // Adds a control at the right of the row.
    void addTrailing(QWidget* widget);
    // Adds a line under the row's texts (shown and hidden by the owner).
    void addBelow(QWidget* widget);

protected:
    bool hitButton(const QPoint& pos) const override;
    void paintEvent(QPaintEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;

private:
    void repaintTexts();

    QColor (*iconColor_)();
    bool clickable_;
    bool hovered_ = false;
    QLabel* icon_;
    QLabel* title_;
    QLabel* subtitle_;
    QHBoxLayout* trailing_;
    QVBoxLayout* column_;
};
