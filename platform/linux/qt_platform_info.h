#pragma once

#include "platform/platform_info.h"

// The name and the version this program was built with.
class QtPackageInfo : public PackageInfo {
public:
    QString appName() const override;
    QString version() const override;
};

// The displays and the pointer as Qt sees them.
class QtScreenInfo : public ScreenInfo {
public:
    QList<QRect> availableAreas() const override;
    QPoint pointerPosition() const override;
};
