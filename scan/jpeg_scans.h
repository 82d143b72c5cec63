#pragma once

#include <QByteArray>

// The scans (start-of-scan markers) of a JPEG file, counted by walking its markers and skipping
// the coded data between them, without decoding anything: one pass over the bytes.
int jpegScanCount(const QByteArray& jpeg);
