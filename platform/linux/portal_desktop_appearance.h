#pragma once

#include "platform/desktop_appearance.h"

#include <QDBusConnection>

class QDBusPendingCallWatcher;

// The colour scheme from the desktop portal's settings (org.freedesktop.appearance
// color-scheme) on the session bus, asked without blocking: ReadOne, or Read on portals older
// than it. Qt 6.4 does not know the desktop's colour scheme itself.
class PortalDesktopAppearance : public DesktopAppearance {
    Q_OBJECT
public:
    explicit PortalDesktopAppearance(QDBusConnection sessionBus, QObject* parent = nullptr);

    void requestColorScheme() override;

private:
    void ask(const QString& method);
    void answered(QDBusPendingCallWatcher* call, const QString& method);

    QDBusConnection bus_;
};
