#pragma once

#include <QtGlobal>

#include <chrono>

// Bounds kept on a photo, a scan or a PDF from outside: the decoders never see more than this.
inline constexpr qint64 maxScanFileBytes = 64 * 1024 * 1024;
// A 50-megapixel image takes 200 MB as 32-bit pixels; a phone photo is 12 to 48.
inline constexpr qint64 maxScanPixels = 50'000'000;
// Pages of a PDF that are rendered and searched, and the resolution they are rendered at: a
// sheet's QR code then gets about ten pixels a module.
inline constexpr int maxPdfPages = 20;
inline constexpr int pdfDotsPerInch = 200;
// A page larger than A4 is rendered at a lower resolution, so that no page image exceeds this.
inline constexpr qint64 maxPdfPagePixels = 16'000'000;
// The rendering time of all the pages of one PDF together; a sheet's page takes well under a
// second.
inline constexpr std::chrono::milliseconds pdfRenderBudget{5000};
// Scans of one JPEG: libjpeg's own progressive script has 10 for a colour photo, and encoders
// that search for the smallest script stay far below this. Each scan is a pass over the whole
// image, so thousands of empty ones cost minutes.
inline constexpr int maxJpegScans = 100;
