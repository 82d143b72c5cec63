#pragma once

#include <QString>

#include <chrono>
#include <functional>

// Wall-clock time in UTC with microsecond resolution.
using UtcMicros = std::chrono::sys_time<std::chrono::microseconds>;
// "Now", injected wherever logic depends on it so that tests pick the time.
using UtcClock = std::function<UtcMicros()>;

UtcMicros systemUtcNow();

// ISO 8601 UTC with milliseconds, plus three digits of microseconds only when they are not zero:
// "2025-03-14T09:26:53.589793Z" or "2025-03-14T09:26:53.589Z".
QString formatCreatedUtc(UtcMicros time);

// Milliseconds since the Unix epoch.
qint64 toEpochMillis(UtcMicros time);
