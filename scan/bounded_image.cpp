#include "scan/bounded_image.h"

#include "i18n/translate.h"
#include "scan/jpeg_scans.h"
#include "scan/packets_in_image.h"
#include "scan/scan_limits.h"

#include <QBuffer>
#include <QImageReader>

#include <mutex>

namespace {
// Room for the largest image allowed in the widest pixels Qt decodes into (64 bits, for a scan
// of 16 bits a channel): Qt's default of 128 MB would refuse a 40-megapixel photo. The limit is
// one for the whole process, so it is only ever raised.
void allowLargestImage() {
    static std::once_flag once;
    std::call_once(once, [] {
        constexpr int megabytes = static_cast<int>(maxScanPixels * 8 / (1024 * 1024)) + 1;
        if (QImageReader::allocationLimit() < megabytes)
            QImageReader::setAllocationLimit(megabytes);
    });
}

// Each scan of a JPEG is a pass over the whole image: a small file of thousands of empty scans
// would keep the decoder busy for minutes.
void refuseEndlessJpeg(const QByteArray& bytes) {
    const int scans = jpegScanCount(bytes);
    if (scans > maxJpegScans)
        throw ImageScanError(translate(QStringLiteral("scan_jpeg_scans"),
                                       {{QStringLiteral("scans"), QString::number(scans)},
                                        {QStringLiteral("max"), QString::number(maxJpegScans)}})
                                 .toStdString());
}

qint64 pixelsOf(const QSize& size) {
    return qint64{size.width()} * size.height();
}

void refuseLargerThanBound(const QSize& size) {
    if (pixelsOf(size) <= maxScanPixels)
        return;
    const auto megapixels = [](qint64 pixels) { return QString::number(pixels / 1'000'000); };
    throw ImageScanError(translate(QStringLiteral("scan_too_many_pixels"),
                                   {{QStringLiteral("pixels"), megapixels(pixelsOf(size))},
                                    {QStringLiteral("max"), megapixels(maxScanPixels)}})
                             .toStdString());
}
} // namespace

QImage readBoundedImage(const QByteArray& bytes, ScanFormat format) {
    const QByteArray formatName = qtImageFormat(format);
    if (!QImageReader::supportedImageFormats().contains(formatName))
        throw ImageScanError(
            translate(QStringLiteral("scan_format_missing"),
                      {{QStringLiteral("format"), QString::fromLatin1(formatName.toUpper())}})
                .toStdString());
    if (format == ScanFormat::jpeg)
        refuseEndlessJpeg(bytes);
    allowLargestImage();
    QBuffer buffer;
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer, formatName);
    reader.setAutoDetectImageFormat(false);
    const QSize size = reader.size();
    if (size.isValid())
        refuseLargerThanBound(size);
    QImage image;
    if (!reader.read(&image) || image.isNull())
        throw ImageScanError(translate(QStringLiteral("scan_image_damaged")).toStdString());
    refuseLargerThanBound(image.size());
    return image;
}
