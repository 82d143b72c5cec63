#pragma once

#include <QWidget>

class NoticeBox;
class QLabel;

// Shown instead of the password form while the packet is locked out: a block sign in a circle,
// "Seed locked", why, and where to unlock it. The remaining time is not shown.
class LockedPanel : public QWidget {
    Q_OBJECT
public:
    explicit LockedPanel(QWidget* parent = nullptr);

private:
    void refresh();

    QLabel* sign_;
    QLabel* title_;
    QLabel* message_;
    NoticeBox* hint_;
};
