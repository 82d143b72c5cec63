// qrPayloadsInPdf on Poppler.
#include "scan/qr_decoding.h"

#include "scan/scan_limits.h"

#include <poppler-qt6.h>

#include <QVariant>

#include <algorithm>
#include <chrono>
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

using Deadline = std::chrono::steady_clock::time_point;

bool passed(const Deadline& deadline) {
    return std::chrono::steady_clock::now() >= deadline;
}

// Poppler asks between the page's own drawing operations, so a page of many stops soon after
// the deadline; one operation (a form, an image) runs to its end, which the decoder process's
// wall clock bounds.
QImage renderedPage(Poppler::Page& page, const Deadline& deadline) {
    const QSizeF points = page.pageSizeF();
    if (!(points.width() > 0 && points.height() > 0))
        return {};
    const double resolution = renderingResolution(points);
    const auto expired = [](const QVariant& closure) {
        return passed(Deadline(Deadline::duration(closure.toLongLong())));
    };
    return page.renderToImage(resolution, resolution, -1, -1, -1, -1, Poppler::Page::Rotate0,
                              nullptr, nullptr, expired,
                              QVariant::fromValue(qint64{deadline.time_since_epoch().count()}));
}
} // namespace

PdfQrPayloads qrPayloadsInPdf(const QByteArray& pdf, std::chrono::milliseconds budget) {
    quietPoppler();
    const Deadline deadline = std::chrono::steady_clock::now() + budget;
    PdfQrPayloads result;
    const std::unique_ptr<Poppler::Document> document = Poppler::Document::loadFromData(pdf);
    if (!document || document->isLocked() || document->numPages() < 1)
        return result;
    document->setRenderHint(Poppler::Document::Antialiasing);
    document->setRenderHint(Poppler::Document::TextAntialiasing);
    result.readable = true;
    result.pageCount = document->numPages();
    for (int index = 0; index < std::min(result.pageCount, maxPdfPages); ++index) {
        const std::unique_ptr<Poppler::Page> page = document->page(index);
        if (!page) {
            ++result.pagesSearched;
            continue;
        }
        const QImage image = renderedPage(*page, deadline);
        // A page cut short by the deadline is only partly drawn: it does not count as searched.
        if (passed(deadline))
            break;
        for (const QByteArray& payload : qrPayloadsInImage(image)) {
            if (!result.payloads.contains(payload))
                result.payloads.append(payload);
        }
        ++result.pagesSearched;
    }
    return result;
}
