#pragma once

#include <QWidget>

// Hides the content of a window other than the main one (a dialog) while the app is locked:
// an opaque page-coloured sheet with a padlock, kept over the whole window.
class LockCover : public QWidget {
    Q_OBJECT
public:
    explicit LockCover(QWidget* window);

protected:
    void paintEvent(QPaintEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
};
