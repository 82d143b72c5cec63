#include "browse/ui/connectivity_badge.h"

#include "i18n/translate.h"
#include "platform/service_registry.h"
#include "ui/appearance.h"
#include "ui/first_frame.h"
#include "ui/screen_task.h"

#include <stdexcept>

ConnectivityBadge::ConnectivityBadge(QWidget* parent)
    : Badge(QString(), Tone::Success, parent) {
    setObjectName(QStringLiteral("connectivityBadge"));
    setDot(true);
    showState();
    onAppearanceChanged(this, [this] { showState(); });
    if (auto* monitor = services().find<ConnectivityMonitor>())
        connect(monitor, &ConnectivityMonitor::connectionsChanged, this,
                &ConnectivityBadge::onReport);
    // The monitor is asked once the window is open: it asks the system bus in turn.
    runAfterFirstFrame(this, [this] { checkOnline(); });
}

void ConnectivityBadge::onReport(const QList<ConnectionType>& connections) {
    // The report only says that something moved; the list is asked for again.
    if (lastReport_ == connections)
        return;
    lastReport_ = connections;
    checkOnline();
}

void ConnectivityBadge::checkOnline() {
    ConnectivityMonitor* monitor = services().find<ConnectivityMonitor>();
    // Only the newest question's answer counts; an older one may come back later.
    const int check = ++checks_;
    runScreenTask(
        this,
        [monitor] {
            if (!monitor)
                throw std::runtime_error("no connectivity monitor");
            return !monitor->currentConnections().isEmpty();
        },
        [this, check](bool online) {
            if (check == checks_)
                setOnline(online);
        },
        // Rather a warning too many than a hidden one.
        [this, check](const QString&) {
            if (check == checks_)
                setOnline(true);
        });
}

void ConnectivityBadge::setOnline(bool online) {
    online_ = online;
    showState();
}

void ConnectivityBadge::showState() {
    setTone(online_ ? Tone::Error : Tone::Success);
    setText(translate(online_ ? QStringLiteral("online") : QStringLiteral("offline")));
}
