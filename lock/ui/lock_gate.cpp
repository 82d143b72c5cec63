#include "lock/ui/lock_gate.h"

#include "lock/auto_lock.h"
#include "lock/ui/backdrop.h"
#include "lock/ui/lock_screen.h"
#include "ui/first_frame.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QApplication>
#include <QDialog>
#include <QEvent>
#include <QToolTip>
#include <QVBoxLayout>

namespace {
bool isInput(QEvent::Type type) {
    switch (type) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::MouseMove:
    case QEvent::Wheel:
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
    case QEvent::ShortcutOverride:
    case QEvent::TouchBegin:
    case QEvent::TouchUpdate:
    case QEvent::TouchEnd:
    case QEvent::ContextMenu:
    case QEvent::Drop:
    case QEvent::DragEnter:
    case QEvent::DragMove:
        return true;
    default:
        return false;
    }
}

// A dialog is answered no, which ends a picker's or a message box's wait as a cancel does;
// any other window (a menu, a tool window) is closed.
void dismiss(QWidget* window) {
    if (auto* dialog = qobject_cast<QDialog*>(window))
        dialog->reject();
    else
        window->close();
}

// The gate as assistive technology sees it: one child, the lock screen while locked.
class LockGateAccessible : public QAccessibleWidget {
public:
    explicit LockGateAccessible(LockGate* gate)
        : QAccessibleWidget(gate) {}

    int childCount() const override { return content() ? 1 : 0; }
    QAccessibleInterface* child(int index) const override {
        return index == 0 && content() ? QAccessible::queryAccessibleInterface(content()) : nullptr;
    }
    int indexOfChild(const QAccessibleInterface* child) const override {
        return child && child->object() && child->object() == content() ? 0 : -1;
    }

private:
    QWidget* content() const { return static_cast<LockGate*>(widget())->accessibleContent(); }
};

QAccessibleInterface* lockGateAccessible(const QString&, QObject* object) {
    auto* gate = qobject_cast<LockGate*>(object);
    return gate ? new LockGateAccessible(gate) : nullptr;
}
} // namespace

LockGate::LockGate(QWidget* parent)
    : QWidget(parent) {
    // Before anything asks for the gate's accessible interface, which is then kept.
    static const bool accessibleInstalled = [] {
        QAccessible::installFactory(&lockGateAccessible);
        return true;
    }();
    Q_UNUSED(accessibleInstalled);
    setObjectName(QStringLiteral("lockGate"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
}

void LockGate::guard(QWidget* child) {
    child_ = child;
    layout()->addWidget(child_);
    qApp->installEventFilter(this);
    connect(&lockedNotifier(), &ObservableBool::changed, this, &LockGate::follow);
    follow(lockedNotifier().value());
}

LockGate::~LockGate() {
    qApp->removeEventFilter(this);
}

QWidget* LockGate::accessibleContent() const {
    return lockScreen_ ? static_cast<QWidget*>(lockScreen_.data()) : child_;
}

void LockGate::follow(bool locked) {
    if (locked && !lockScreen_)
        lock();
    else if (!locked && lockScreen_)
        unlockGate();
}

void LockGate::lock() {
    QList<QPointer<QWidget>> others;
    for (QWidget* window : QApplication::topLevelWidgets())
        if (window->isVisible() && isOtherWindow(window))
            others.append(window);
    // Closing one may take others with it.
    for (const QPointer<QWidget>& window : others)
        if (window && window->isVisible())
            dismiss(window);
    QToolTip::hideText();

    auto* screen = new LockScreen([] { unlock(); }, this);
    lockScreen_ = screen;
    // At start-up the window is not on screen yet, and the picture of the app waits for the
    // first frame: under the lock screen's tint it barely shows, and the window opens sooner.
    if (child_->isVisible())
        screen->setBackdrop(blurredBackdrop(child_));
    else
        runAfterFirstFrame(screen,
                           [this, screen] { screen->setBackdrop(blurredBackdrop(child_)); });
    child_->setEnabled(false);
    screen->setGeometry(rect());
    screen->raise();
    screen->show();
    screen->setFocus();
    announceContent(false);
}

void LockGate::unlockGate() {
    // The lock screen is in the middle of its own callback: let it return first.
    lockScreen_->hide();
    lockScreen_->deleteLater();
    lockScreen_ = nullptr;
    child_->setEnabled(true);
    announceContent(true);
}

// The child leaves the accessibility tree at the lock and comes back at the unlock.
void LockGate::announceContent(bool shown) {
    QAccessibleEvent event(child_, shown ? QAccessible::ObjectShow : QAccessible::ObjectHide);
    QAccessible::updateAccessibility(&event);
}

bool LockGate::isOtherWindow(const QWidget* widget) const {
    return widget->window() != window() && widget->windowType() != Qt::ToolTip;
}

void LockGate::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    if (lockScreen_)
        lockScreen_->setGeometry(rect());
}

bool LockGate::eventFilter(QObject* watched, QEvent* event) {
    if (!lockScreen_)
        return false;
    if (event->type() == QEvent::Shortcut)
        return true;
    if (!watched->isWidgetType())
        return false;
    auto* widget = static_cast<QWidget*>(watched);
    if (event->type() == QEvent::Show && widget->isWindow() && isOtherWindow(widget))
        // Not inside its own showing.
        QMetaObject::invokeMethod(
            widget, [widget] { dismiss(widget); }, Qt::QueuedConnection);
    return isInput(event->type()) && isOtherWindow(widget);
}
