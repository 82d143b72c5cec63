/*
 * Turns Qt drag and drop events on a watched object into hover and drop callbacks with local file
 * paths. An event filter consumes drags and drops that hold at least one local file and lets
 * others through to the object. The filter is a direct child of the object under a fixed name,
 * which is how a later watch finds and replaces it.
 */
#include "platform/linux/qt_file_drop_target.h"

#include <QDropEvent>
#include <QMimeData>
#include <QUrl>
#include <QWidget>

namespace {

const QString filterName = QStringLiteral("quillmark_file_drop_filter");

QStringList localPaths(const QMimeData* data) {
    QStringList paths;
    if (!data)
        return paths;
    // Other URLs are left out: two files and a web link give two paths.
    for (const QUrl& url : data->urls())
        if (url.isLocalFile())
            paths.append(url.toLocalFile());
    return paths;
}

class DropFilter : public QObject {
public:
    DropFilter(QObject* area, FileDropTarget::DropHandler onDrop,
               FileDropTarget::HoverHandler onHover)
        : QObject(area)
        , onDrop_(std::move(onDrop))
        , onHover_(std::move(onHover)) {
        setObjectName(filterName);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        switch (event->type()) {
        case QEvent::DragEnter:
        case QEvent::DragMove:
            // QDragEnterEvent derives from QDragMoveEvent, so one cast serves both. Just the enter
            // event reports hovering, since moves repeat.
            return acceptIfFiles(static_cast<QDragMoveEvent*>(event),
                                 event->type() == QEvent::DragEnter);
        case QEvent::DragLeave:
            // Sent for every leave, even after a drag without files, so a handler can get false
            // with no true before it.
            hover(false);
            return false;
        case QEvent::Drop:
            return drop(static_cast<QDropEvent*>(event));
        default:
            return QObject::eventFilter(watched, event);
        }
    }

private:
    // A drag without local files is left to the area itself: a text field still takes text.
    bool acceptIfFiles(QDragMoveEvent* event, bool entering) {
        if (localPaths(event->mimeData()).isEmpty())
            return false;
        event->acceptProposedAction();
        if (entering)
            hover(true);
        return true;
    }

    bool drop(QDropEvent* event) {
        const QStringList paths = localPaths(event->mimeData());
        // Qt sends no DragLeave after a drop, so hovering ends here, before the drop handler runs.
        hover(false);
        if (paths.isEmpty())
            return false;
        event->acceptProposedAction();
        if (onDrop_)
            onDrop_(paths);
        return true;
    }

    void hover(bool hovering) {
        if (onHover_)
            onHover_(hovering);
    }

    FileDropTarget::DropHandler onDrop_;
    FileDropTarget::HoverHandler onHover_;
};

} // namespace

void QtFileDropTarget::watch(QObject* area, DropHandler onDrop, HoverHandler onHover) {
    // Must come before the new filter is created, which has the same name. On a first watch this
    // deletes null, which does nothing.
    delete area->findChild<QObject*>(filterName, Qt::FindDirectChildrenOnly);
    area->installEventFilter(new DropFilter(area, std::move(onDrop), std::move(onHover)));
    // Widgets receive no drag events without this attribute; other objects get just the filter.
    if (auto* widget = qobject_cast<QWidget*>(area))
        widget->setAttribute(Qt::WA_AcceptDrops);
}
