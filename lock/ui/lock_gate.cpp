#include "lock/ui/lock_gate.h"

#include "lock/auto_lock.h"
#include "lock/ui/backdrop.h"
#include "lock/ui/lock_cover.h"
#include "lock/ui/lock_screen.h"
#include "ui/first_frame.h"

#include <QApplication>
#include <QEvent>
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
} // namespace

LockGate::LockGate(QWidget* child, QWidget* parent)
    : QWidget(parent)
    , child_(child) {
    setObjectName(QStringLiteral("lockGate"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(child_);
    qApp->installEventFilter(this);
    connect(&lockedNotifier(), &ObservableBool::changed, this, &LockGate::follow);
    follow(lockedNotifier().value());
}

LockGate::~LockGate() {
    qApp->removeEventFilter(this);
    for (const auto& cover : covers_)
        delete cover.data();
}

void LockGate::follow(bool locked) {
    if (locked && !lockScreen_)
        lock();
    else if (!locked && lockScreen_)
        unlockGate();
}

void LockGate::lock() {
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
    for (QWidget* window : QApplication::topLevelWidgets())
        if (window->isVisible() && isOtherWindow(window))
            cover(window);
}

void LockGate::unlockGate() {
    // The lock screen is in the middle of its own callback: let it return first.
    lockScreen_->hide();
    lockScreen_->deleteLater();
    lockScreen_ = nullptr;
    child_->setEnabled(true);
    for (const auto& cover : covers_)
        delete cover.data();
    covers_.clear();
}

void LockGate::cover(QWidget* window) {
    for (const auto& existing : covers_)
        if (existing && existing->parentWidget() == window)
            return;
    covers_.append(new LockCover(window));
}

bool LockGate::isOtherWindow(const QWidget* widget) const {
    return widget->window() != window() && !(widget->windowType() == Qt::ToolTip);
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
        cover(widget);
    return isInput(event->type()) && isOtherWindow(widget);
}
