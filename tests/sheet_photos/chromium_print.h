#pragma once

#include <QByteArray>
#include <QString>

// The HTML file printed to PDF by headless Chromium as a user's browser prints it (A4, no
// header or footer), with a profile of its own in `workFolder` and no network. Empty, with
// `missing` set, when Chromium is not installed; throws std::runtime_error when it fails.
QByteArray printedByChromium(const QString& htmlPath, const QString& workFolder, QString& missing);
