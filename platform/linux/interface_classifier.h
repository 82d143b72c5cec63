#pragma once

#include "platform/connectivity_monitor.h"

#include <QString>

#include <optional>

// What kind of connection the network interface `name` is, read from the sysfs folder
// `sysfsNetRoot` (normally /sys/class/net). Nothing for loopback, which never counts.
std::optional<ConnectionType> classifyInterface(const QString& sysfsNetRoot, const QString& name);
