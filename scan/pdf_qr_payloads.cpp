// qrPayloadsInPdf on Poppler.
#include "scan/qr_decoding.h"

#include "scan/scan_limits.h"

#include <poppler-qt6.h>

#include <QVariant>

#include <algorithm>
#include <cmath>
#include <memory>
#include <mutex>

namespace {
// Poppler reports every flaw of a damaged file on standard error; the caller reports the file.
void quietPoppler() {
    // The handler is set for the whole process, so once is enough, even when two threads start a
    // scan together.
    static std::once_flag once;
    std::call_once(once, [] {
        Poppler::setDebugErrorFunction([](const QString&, const QVariant&) {}, QVariant());
    });
}

// pdfDotsPerInch, or less for a page so large that it would exceed maxPdfPagePixels.
double renderingResolution(const QSizeF& points) {
    // Page sizes come in points, 72 to the inch. An A4 page of 595 by 842 points is about 96.6
    // square inches, or some 3.9 million pixels at 200 dots per inch, well under the cap.
    const double inches = points.width() / 72.0 * points.height() / 72.0;
    const double pixels = inches * pdfDotsPerInch * pdfDotsPerInch;
    if (pixels <= static_cast<double>(maxPdfPagePixels))
        return pdfDotsPerInch;
    // Pixels grow with the square of the resolution, hence the root: a page of 40 by 40 inches
    // would need 64 million at 200, so it is rendered at sqrt(16000000 / 1600) = 100.
    return std::sqrt(static_cast<double>(maxPdfPagePixels) / inches);
}

QImage renderedPage(Poppler::Page& page) {
    const QSizeF points = page.pageSizeF();
    // The negated form also turns away a size that is not a number. The null image it gives simply
    // yields no payloads.
    if (!(points.width() > 0 && points.height() > 0))
        return {};
    const double resolution = renderingResolution(points);
    return page.renderToImage(resolution, resolution);
}
} // namespace

PdfQrPayloads qrPayloadsInPdf(const QByteArray& pdf) {
    quietPoppler();
    PdfQrPayloads result;
    const std::unique_ptr<Poppler::Document> document = Poppler::Document::loadFromData(pdf);
    if (!document || document->isLocked() || document->numPages() < 1)
        return result;
    document->setRenderHint(Poppler::Document::Antialiasing);
    document->setRenderHint(Poppler::Document::TextAntialiasing);
    result.readable = true;
    // The full count is kept, not the capped one, so that the caller can tell that pages were left
    // out.
    result.pageCount = document->numPages();
    for (int index = 0; index < std::min(result.pageCount, maxPdfPages); ++index) {
        const std::unique_ptr<Poppler::Page> page = document->page(index);
        if (!page)
            continue;
        for (const QByteArray& payload : qrPayloadsInImage(renderedPage(*page))) {
            // qrPayloadsInImage drops repeats within one page; this drops those between pages.
            if (!result.payloads.contains(payload))
                result.payloads.append(payload);
        }
    }
    return result;
}
