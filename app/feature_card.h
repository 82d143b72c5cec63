#pragma once

#include <QFrame>

class IconBadge;
class QLabel;

// A rounded, thinly bordered card: a round icon badge at the left, a bold title above a muted
// text at its right.
class FeatureCard : public QFrame {
    Q_OBJECT
public:
    FeatureCard(char16_t icon, QWidget* parent = nullptr);
    void setTexts(const QString& title, const QString& text);
    // Draws the icon's outline only, for icons that exist only filled in the icon font.
    void setIconOutlined();

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    IconBadge* badge_;
    QLabel* title_;
    QLabel* text_;
};
