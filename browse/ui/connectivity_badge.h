#pragma once

#include "platform/connectivity_monitor.h"
#include "ui/badge.h"

#include <optional>

// The pill in the home screen's header. An offline vault wants to be offline, so being online
// is the warning: a red "Online", else a green "Offline". Offline until the first answer;
// online when the question fails. It follows the connectivity monitor's reports for as long as
// it lives.
class ConnectivityBadge : public Badge {
    Q_OBJECT
public:
    explicit ConnectivityBadge(QWidget* parent = nullptr);

    bool isOnline() const { return online_; }

private:
    // Asks for the current connections off the user-interface thread (the monitor may wait on
    // the system bus).
    void checkOnline();
    void onReport(const QList<ConnectionType>& connections);
    void setOnline(bool online);
    void showState();

    bool online_ = false;
    int checks_ = 0;
    std::optional<QList<ConnectionType>> lastReport_;
};
