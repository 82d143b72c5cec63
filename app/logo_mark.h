#pragma once

#include <QWidget>

// The application's emblem: a quill on a rounded square of the brand gradient.
class LogoMark : public QWidget {
    Q_OBJECT
public:
    explicit LogoMark(int size, QWidget* parent = nullptr);

protected:
    void paintEvent(QPaintEvent* event) override;
};
