/*
 * Joins a translated name and a fixed pattern list into file picker filters.
 */
#include "ui/file_filters.h"

#include "i18n/translate.h"

QString scanFilePatterns() {
    // Spaces separate the patterns, as Qt name filters expect.
    return QStringLiteral("*.png *.jpg *.jpeg *.bmp *.webp *.tif *.tiff *.pdf");
}

QString scanFileFilter() {
    return translate(QStringLiteral("scan_file_filter")) + QStringLiteral(" (") +
           scanFilePatterns() + QLatin1Char(')');
}

QString allFilesFilter() {
    return translate(QStringLiteral("scan_all_files")) + QStringLiteral(" (*)");
}
