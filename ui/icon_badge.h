#pragma once

#include <QWidget>

// A circle of the accent tint holding one icon in the accent colour.
class IconBadge : public QWidget {
    Q_OBJECT
public:
    IconBadge(char16_t icon, int diameter, QWidget* parent = nullptr);
    void setDiameter(int diameter);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    char16_t icon_;
};
