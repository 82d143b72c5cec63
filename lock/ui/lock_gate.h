#pragma once

#include "lock/ui/lock_screen.h"

#include <QList>
#include <QPointer>
#include <QWidget>

class LockCover;

// Shows `child` and, while lockedNotifier() is true, a LockScreen over the whole of it. While
// locked the child takes no input, other windows of the application (dialogs) are covered and
// take no input either, and no keyboard shortcut fires.
class LockGate : public QWidget {
    Q_OBJECT
public:
    explicit LockGate(QWidget* child, QWidget* parent = nullptr);
    ~LockGate() override;

    LockScreen* lockScreen() const { return lockScreen_; }

protected:
    void resizeEvent(QResizeEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void follow(bool locked);
    void lock();
    void unlockGate();
    void cover(QWidget* window);
    bool isOtherWindow(const QWidget* widget) const;

    QWidget* child_;
    QPointer<LockScreen> lockScreen_;
    QList<QPointer<LockCover>> covers_;
};
