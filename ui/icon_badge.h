#pragma once

#include <QWidget>

// A circle of the accent tint holding one icon in the accent colour.
class IconBadge : public QWidget {
    Q_OBJECT
public:
    IconBadge(char16_t icon, int diameter, QWidget* parent = nullptr);
    void setDiameter(int diameter);
    // Strokes the icon's outline instead of filling it (a "shield outline" from a filled glyph).
    void setOutlined(bool outlined);
    bool isOutlined() const { return outlined_; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    char16_t icon_;
    bool outlined_ = false;
};
