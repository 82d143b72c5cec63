/*
 * Answers with strings fixed at build time for the name and version, and asks Qt afresh on each
 * call for screens and pointer.
 */
#include "platform/linux/qt_platform_info.h"

#include <QCursor>
#include <QGuiApplication>
#include <QScreen>

QString QtPackageInfo::appName() const {
    return QStringLiteral("Quillmark");
}

QString QtPackageInfo::version() const {
    // The macro must expand to a string literal.
    return QStringLiteral(QUILLMARK_VERSION);
}

QList<QRect> QtScreenInfo::availableAreas() const {
    QList<QRect> areas;
    for (const QScreen* screen : QGuiApplication::screens())
        areas.append(screen->availableGeometry());
    return areas;
}

QPoint QtScreenInfo::pointerPosition() const {
    return QCursor::pos();
}
