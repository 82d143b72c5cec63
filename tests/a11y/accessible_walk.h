#pragma once

#include <QAccessible>
#include <QList>
#include <QRect>
#include <QString>

class QWidget;

// What assistive technology sees of one interactive control.
struct AccessibleControl {
    QAccessible::Role role;
    QString name;
    QString widget;            // class#objectName of the control, or of its nearest named ancestor
    QWidget* object = nullptr; // null for the items of a view
};

// The shown interactive controls under `window` (buttons, check boxes, radio buttons, edit
// fields, combo boxes, page tabs, sliders, spin boxes, list items), in tree order, read through
// QAccessible as a screen reader reads them.
QList<AccessibleControl> interactiveControls(QWidget* window);

// Every shown widget that the accessibility tree under `window` reaches, in tree order.
QList<QWidget*> accessibleWidgets(QWidget* window);

// The name without icon-font glyphs (private use characters) and spaces: a button that only
// shows an icon glyph says nothing.
bool hasSpokenName(const QString& name);

QString roleName(QAccessible::Role role);
// "QToolButton#topBarBack", or "QLineEdit in PasswordField#decryptPassword" when the widget
// itself has no object name.
QString describeWidget(const QObject* object);
