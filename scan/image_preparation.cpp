#include "scan/image_preparation.h"

#include <QPainter>

#include <algorithm>
#include <array>
#include <cstdint>
#include <utility>
#include <vector>

namespace {
// The grey level below which `fraction` of the pixels lie.
int percentile(const std::array<qint64, 256>& histogram, qint64 pixels, double fraction) {
    const auto wanted = static_cast<qint64>(static_cast<double>(pixels) * fraction);
    qint64 seen = 0;
    for (int level = 0; level < 256; ++level) {
        seen += histogram[static_cast<std::size_t>(level)];
        if (seen > wanted)
            return level;
    }
    return 255;
}

std::array<qint64, 256> histogramOf(const QImage& grey) {
    std::array<qint64, 256> histogram{};
    for (int y = 0; y < grey.height(); ++y) {
        const uchar* row = grey.constScanLine(y);
        for (int x = 0; x < grey.width(); ++x)
            ++histogram[row[x]];
    }
    return histogram;
}

// The levels of the darkest and the brightest percent of the pixels.
std::pair<int, int> levelRange(const QImage& grey) {
    const qint64 pixels = qint64{grey.width()} * grey.height();
    const std::array<qint64, 256> histogram = histogramOf(grey);
    return {percentile(histogram, pixels, 0.01), percentile(histogram, pixels, 0.99)};
}

// Sums of every rectangle from the top-left corner, one row and column of zeros ahead. They may
// wrap around on a large image; the sum of a window, which stays far below 2^32, is still exact
// in unsigned arithmetic.
std::vector<std::uint32_t> integralImage(const QImage& grey) {
    const auto stride = static_cast<std::size_t>(grey.width() + 1);
    std::vector<std::uint32_t> sums(stride * static_cast<std::size_t>(grey.height() + 1), 0);
    for (int y = 0; y < grey.height(); ++y) {
        const uchar* row = grey.constScanLine(y);
        std::uint32_t rowSum = 0;
        const std::size_t above = static_cast<std::size_t>(y) * stride;
        for (int x = 0; x < grey.width(); ++x) {
            rowSum += row[x];
            const auto at = static_cast<std::size_t>(x) + 1;
            sums[above + stride + at] = sums[above + at] + rowSum;
        }
    }
    return sums;
}

// Each pixel as `map(level, mean)`, the mean taken over the square of `radius` around it.
template <class Map> QImage againstLocalMean(const QImage& grey, int radius, Map map) {
    const int width = grey.width();
    const int height = grey.height();
    const std::vector<std::uint32_t> sums = integralImage(grey);
    const auto stride = static_cast<std::size_t>(width + 1);
    QImage result(grey.size(), QImage::Format_Grayscale8);
    for (int y = 0; y < height; ++y) {
        const auto top = static_cast<std::size_t>(std::max(0, y - radius));
        const auto bottom = static_cast<std::size_t>(std::min(height, y + radius + 1));
        const uchar* from = grey.constScanLine(y);
        uchar* to = result.scanLine(y);
        for (int x = 0; x < width; ++x) {
            const auto left = static_cast<std::size_t>(std::max(0, x - radius));
            const auto right = static_cast<std::size_t>(std::min(width, x + radius + 1));
            const std::uint32_t sum = sums[bottom * stride + right] - sums[top * stride + right] -
                                      sums[bottom * stride + left] + sums[top * stride + left];
            const auto count = static_cast<std::uint32_t>((bottom - top) * (right - left));
            to[x] = map(from[x], static_cast<int>(sum / count));
        }
    }
    return result;
}
} // namespace

QImage greyImage(const QImage& image) {
    if (!image.hasAlphaChannel())
        return image.convertToFormat(QImage::Format_Grayscale8);
    QImage onPaper(image.size(), QImage::Format_RGB32);
    onPaper.fill(Qt::white);
    QPainter(&onPaper).drawImage(0, 0, image);
    return onPaper.convertToFormat(QImage::Format_Grayscale8);
}

bool hasContrast(const QImage& grey) {
    // Paper noise in a scan stays within a few levels; the darkest light part of a dim photo
    // is still this far from its modules.
    constexpr int leastRange = 16;
    const auto [low, high] = levelRange(grey);
    return high - low >= leastRange;
}

QImage stretchedContrast(const QImage& grey) {
    const auto [low, lighter] = levelRange(grey);
    const int high = std::max(lighter, low + 1);
    std::array<uchar, 256> levels{};
    for (int level = 0; level < 256; ++level)
        levels[static_cast<std::size_t>(level)] =
            static_cast<uchar>(std::clamp((level - low) * 255 / (high - low), 0, 255));
    QImage stretched(grey.size(), QImage::Format_Grayscale8);
    for (int y = 0; y < grey.height(); ++y) {
        const uchar* from = grey.constScanLine(y);
        uchar* to = stretched.scanLine(y);
        for (int x = 0; x < grey.width(); ++x)
            to[x] = levels[from[x]];
    }
    return stretched;
}

QImage scaledToSide(const QImage& grey, int side) {
    return grey.scaled(side, side, Qt::KeepAspectRatio, Qt::SmoothTransformation);
}

QImage sharpened(const QImage& grey) {
    const int radius = std::max(2, std::max(grey.width(), grey.height()) / 400);
    constexpr int amount = 3;
    return againstLocalMean(grey, radius, [](int level, int mean) {
        return static_cast<uchar>(std::clamp(level + amount * (level - mean), 0, 255));
    });
}

QImage binarised(const QImage& grey) {
    // A window of a few modules of a QR code that fills a good part of the image.
    const int radius = std::max(8, std::min(grey.width(), grey.height()) / 24);
    // Slightly below the local mean, so that flat paper stays white rather than noise.
    constexpr int offset = 8;
    return againstLocalMean(grey, radius, [](int level, int mean) {
        return static_cast<uchar>(level + offset < mean ? 0 : 255);
    });
}

QImage subsampled(const QImage& grey, qreal factor) {
    return grey
        .scaled(qRound(grey.width() / factor), qRound(grey.height() / factor),
                Qt::IgnoreAspectRatio, Qt::FastTransformation)
        .convertToFormat(QImage::Format_Grayscale8);
}
