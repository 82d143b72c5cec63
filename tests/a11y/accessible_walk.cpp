/*
 * Walks the accessibility tree depth first, parents before children, and collects what a screen
 * reader would meet. Both public queries share walk() and differ only in what their visitor keeps.
 * The text helpers turn a node or widget into a stable description for test messages and
 * comparisons.
 */
#include "tests/a11y/accessible_walk.h"

#include <QMetaEnum>
#include <QWidget>

#include <functional>

namespace {
bool isInteractive(QAccessible::Role role) {
    switch (role) {
    case QAccessible::PushButton:
    case QAccessible::CheckBox:
    case QAccessible::RadioButton:
    case QAccessible::EditableText:
    case QAccessible::ComboBox:
    case QAccessible::PageTab:
    case QAccessible::Slider:
    case QAccessible::SpinBox:
    case QAccessible::ListItem:
    case QAccessible::ButtonMenu:
    case QAccessible::ButtonDropDown:
        return true;
    default:
        return false;
    }
}

// The widget behind `node`; an item of a view stands for the view.
const QObject* ownerOf(QAccessibleInterface* node) {
    // Items of a view have no QObject of their own, so the climb ends at the nearest ancestor that
    // has one.
    for (QAccessibleInterface* at = node; at; at = at->parent())
        if (at->object())
            return at->object();
    return nullptr;
}

// An invisible or invalid node cuts off its whole subtree, not just itself. The root has depth 0,
// so nodes down to depth 80 are visited.
void walk(QAccessibleInterface* node, const std::function<void(QAccessibleInterface*)>& visit,
          int depth) {
    // Deep enough for any screen; a cycle in a broken tree ends here.
    if (!node || !node->isValid() || depth > 80 || node->state().invisible)
        return;
    visit(node);
    for (int i = 0; i < node->childCount(); ++i)
        walk(node->child(i), visit, depth + 1);
}
} // namespace

QList<AccessibleControl> interactiveControls(QWidget* window) {
    QList<AccessibleControl> found;
    walk(
        QAccessible::queryAccessibleInterface(window),
        [&](QAccessibleInterface* node) {
            if (isInteractive(node->role()))
                found.append({node->role(), node->text(QAccessible::Name),
                              describeWidget(ownerOf(node)),
                              qobject_cast<QWidget*>(node->object())});
        },
        0);
    return found;
}

QList<QWidget*> accessibleWidgets(QWidget* window) {
    QList<QWidget*> found;
    walk(
        QAccessible::queryAccessibleInterface(window),
        [&](QAccessibleInterface* node) {
            // The cast gives null for nodes without a widget, such as view items, so these are
            // skipped while their children are still walked.
            if (auto* widget = qobject_cast<QWidget*>(node->object()))
                found.append(widget);
        },
        0);
    return found;
}

// One audible character is enough: the lone glyph U+E5C4 gives false, the same glyph followed by
// "Back" gives true.
bool hasSpokenName(const QString& name) {
    for (const QChar c : name)
        if (!c.isSpace() && c.category() != QChar::Other_PrivateUse)
            return true;
    return false;
}

QString roleName(QAccessible::Role role) {
    // PushButton and Button share one enum value, so a push button is reported as "Button".
    return QString::fromLatin1(QMetaEnum::fromType<QAccessible::Role>().valueToKey(role));
}

QString describeWidget(const QObject* object) {
    if (!object)
        return QStringLiteral("(no widget)");
    QString text = QString::fromLatin1(object->metaObject()->className());
    if (!object->objectName().isEmpty())
        return text + QLatin1Char('#') + object->objectName();
    for (const QObject* up = object->parent(); up; up = up->parent())
        if (!up->objectName().isEmpty())
            return text + QStringLiteral(" in ") +
                   QString::fromLatin1(up->metaObject()->className()) + QLatin1Char('#') +
                   up->objectName();
    return text;
}
