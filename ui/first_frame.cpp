#include "ui/first_frame.h"

#include <QCoreApplication>
#include <QEvent>
#include <QPointer>
#include <QTimer>
#include <QWidget>
#include <QWindow>

#include <vector>

namespace {

bool isExposed(const QWidget* widget) {
    const QWindow* window = widget->window()->windowHandle();
    return window && window->isExposed();
}

// The work waiting for its window. One queue for the whole application, so that works become
// due in the order they were asked for, whichever windows and widgets they belong to: the lock
// screen's picture of the app must come after the app's deferred screens are made.
class FirstFrameQueue : public QObject {
public:
    static FirstFrameQueue& instance() {
        static QPointer<FirstFrameQueue> queue;
        if (!queue)
            queue = new FirstFrameQueue(QCoreApplication::instance());
        return *queue;
    }

    void add(QWidget* widget, std::function<void()> work) {
        if (pending_.empty())
            QCoreApplication::instance()->installEventFilter(this);
        pending_.push_back({widget, std::move(work)});
        if (isExposed(widget))
            runDueSoon();
    }

    bool eventFilter(QObject* watched, QEvent* event) override {
        const bool exposed = event->type() == QEvent::Expose && watched->isWindowType() &&
                             static_cast<QWindow*>(watched)->isExposed();
        // A widget made on its own, then placed in a window that is on screen already: no
        // expose is coming for it.
        const bool placed = event->type() == QEvent::ParentChange && watched->isWidgetType() &&
                            isExposed(static_cast<QWidget*>(watched));
        if (exposed || placed)
            runDueSoon();
        return false;
    }

private:
    struct Pending {
        QPointer<QWidget> widget;
        std::function<void()> work;
    };

    using QObject::QObject;

    // On the next turn of the event loop, after the expose is handled, so the first frame is
    // painted before the work starts.
    void runDueSoon() {
        if (!runScheduled_)
            QTimer::singleShot(0, this, &FirstFrameQueue::runDue);
        runScheduled_ = true;
    }

    void runDue() {
        runScheduled_ = false;
        std::vector<Pending> due;
        std::erase_if(pending_, [&due](Pending& pending) {
            if (!pending.widget)
                return true;
            if (!isExposed(pending.widget))
                return false;
            due.push_back(std::move(pending));
            return true;
        });
        if (pending_.empty())
            QCoreApplication::instance()->removeEventFilter(this);
        // A work may delete the widget of a later one: ask again before each.
        for (auto& [widget, work] : due)
            if (widget)
                work();
    }

    std::vector<Pending> pending_;
    bool runScheduled_ = false;
};

} // namespace

void runAfterFirstFrame(QWidget* widget, std::function<void()> work) {
    FirstFrameQueue::instance().add(widget, std::move(work));
}
