#pragma once

#include "lock/ui/lock_screen.h"

#include <QPointer>
#include <QWidget>

// Shows `child` and, while lockedNotifier() is true, a LockScreen over the whole of it. At the
// lock every other window of the application closes: a dialog is answered no (a window-modal
// one would otherwise keep the lock screen from taking the PIN), a menu or a picker is
// dismissed, and a window that opens while locked closes too. While locked the child takes no
// input, no keyboard shortcut fires, and assistive technology finds the lock screen alone: the
// child is out of the accessibility tree.
class LockGate : public QWidget {
    Q_OBJECT
public:
    explicit LockGate(QWidget* parent = nullptr);
    ~LockGate() override;

    // Shows `child`, made with this gate as its parent (moving a built tree into the gate would
    // style all of it again), and from now on follows lockedNotifier(). Called once.
    void guard(QWidget* child);

    LockScreen* lockScreen() const { return lockScreen_; }
    // What assistive technology finds inside the gate: the lock screen while locked, else the
    // child.
    QWidget* accessibleContent() const;

protected:
    void resizeEvent(QResizeEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void follow(bool locked);
    void lock();
    void unlockGate();
    void announceContent(bool shown);
    bool isOtherWindow(const QWidget* widget) const;

    QWidget* child_ = nullptr;
    QPointer<LockScreen> lockScreen_;
};
