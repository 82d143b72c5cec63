#include "ui/first_frame.h"

#include <QEvent>
#include <QPointer>
#include <QTimer>
#include <QWidget>
#include <QWindow>

namespace {

bool isExposed(const QWidget* widget) {
    const QWindow* window = widget->window()->windowHandle();
    return window && window->isExposed();
}

// Follows `widget` until it is shown, then its native window until that is exposed; runs the
// work on the next turn of the event loop and goes. Owned by the widget.
class FirstFrameWatcher : public QObject {
public:
    FirstFrameWatcher(QWidget* widget, std::function<void()> work)
        : QObject(widget)
        , widget_(widget)
        , work_(std::move(work)) {
        widget->installEventFilter(this);
    }

    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched == widget_ && event->type() == QEvent::Show)
            watchWindow();
        else if (watched == window_ && event->type() == QEvent::Expose && window_->isExposed())
            runSoon();
        return false;
    }

private:
    void watchWindow() {
        if (isExposed(widget_)) {
            runSoon();
            return;
        }
        QWindow* window = widget_->window()->windowHandle();
        if (!window || window == window_)
            return;
        if (window_)
            window_->removeEventFilter(this);
        window_ = window;
        window_->installEventFilter(this);
    }

    // After the expose is handled, so the first frame is painted before the work starts.
    void runSoon() {
        widget_->removeEventFilter(this);
        if (window_)
            window_->removeEventFilter(this);
        QTimer::singleShot(0, widget_, std::move(work_));
        deleteLater();
    }

    QWidget* widget_;
    QPointer<QWindow> window_;
    std::function<void()> work_;
};

} // namespace

void runAfterFirstFrame(QWidget* widget, std::function<void()> work) {
    if (isExposed(widget)) {
        QTimer::singleShot(0, widget, std::move(work));
        return;
    }
    new FirstFrameWatcher(widget, std::move(work));
}
