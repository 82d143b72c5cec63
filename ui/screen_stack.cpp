/*
 * Keeps screens in the order they were pushed, above a base that pop() never removes.
 */
#include "ui/screen_stack.h"

ScreenStack::ScreenStack(QWidget* base, QWidget* parent)
    : QStackedWidget(parent) {
    setObjectName(QStringLiteral("screenStack"));
    addWidget(base);
}

void ScreenStack::push(QWidget* screen) {
    addWidget(screen);
    setCurrentWidget(screen);
}

void ScreenStack::pop() {
    if (count() <= 1)
        return;
    QWidget* top = widget(count() - 1);
    removeWidget(top);
    setCurrentIndex(count() - 1);
    // removeWidget() does not delete the screen; deferring the deletion lets a screen's own
    // handler call pop().
    top->deleteLater();
}

ScreenStack* ScreenStack::of(const QWidget* widget) {
    // Starts at the parent, so a stack finds the one around it, not itself.
    for (QWidget* w = widget ? widget->parentWidget() : nullptr; w; w = w->parentWidget())
        if (auto* stack = qobject_cast<ScreenStack*>(w))
            return stack;
    return nullptr;
}
