#pragma once

#include <QList>
#include <QPoint>
#include <QRect>
#include <QString>

// The application's own name and version.
class PackageInfo {
public:
    static constexpr const char* serviceName = "package_info";
    virtual ~PackageInfo() = default;
    virtual QString appName() const = 0;
    virtual QString version() const = 0;
};

// Displays (their available areas) and the pointer position.
class ScreenInfo {
public:
    static constexpr const char* serviceName = "screen_info";
    virtual ~ScreenInfo() = default;
    virtual QList<QRect> availableAreas() const = 0;
    virtual QPoint pointerPosition() const = 0;
};
