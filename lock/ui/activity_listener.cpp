#include "lock/ui/activity_listener.h"

#include "lock/auto_lock.h"

#include <QCoreApplication>
#include <QMouseEvent>

ActivityListener::ActivityListener(QObject* parent)
    : QObject(parent) {
    QCoreApplication::instance()->installEventFilter(this);
}

ActivityListener::~ActivityListener() {
    QCoreApplication::instance()->removeEventFilter(this);
}

bool ActivityListener::eventFilter(QObject* watched, QEvent* event) {
    if (!watched->isWidgetType())
        return false;
    switch (event->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
    case QEvent::Wheel:
    // Typing a long mnemonic is activity. A key that triggers a shortcut reaches the window only
    // as its shortcut override.
    case QEvent::KeyPress:
    case QEvent::ShortcutOverride:
        noteActivity();
        break;
    case QEvent::MouseMove:
        if (static_cast<QMouseEvent*>(event)->buttons() != Qt::NoButton)
            noteActivity();
        break;
    default:
        break;
    }
    return false;
}
