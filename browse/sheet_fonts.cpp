/*
 * Registers a regular and a bold face with Qt's font database and hands out their family names.
 * Callers of sheetFonts share one static cache, whose mutex is held while the faces load, so two
 * threads cannot register them twice.
 */
#include "browse/sheet_fonts.h"

#include <QFile>
#include <QFontDatabase>
#include <QMutexLocker>
#include <QStringList>

namespace {

// The font database id of the face at `path`, or -1.
int addFace(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return -1;
    return QFontDatabase::addApplicationFontFromData(file.readAll());
}

QString familyOf(int id) {
    const QStringList families = QFontDatabase::applicationFontFamilies(id);
    return families.isEmpty() ? QString() : families.first();
}

} // namespace

SheetFontCache::SheetFontCache(QString regularPath, QString boldPath)
    : regularPath_(std::move(regularPath))
    , boldPath_(std::move(boldPath)) {}

std::optional<SheetFonts> SheetFontCache::fonts() {
    QMutexLocker lock(&mutex_);
    if (fonts_)
        return fonts_;
    const int regular = addFace(regularPath_);
    const int bold = addFace(boldPath_);
    // One face may have loaded although the other failed. It is removed again, so repeated
    // attempts do not pile up registrations, and fonts_ stays empty.
    if (regular < 0 || bold < 0) {
        for (int id : {regular, bold})
            if (id >= 0)
                QFontDatabase::removeApplicationFont(id);
        return std::nullopt;
    }
    fonts_ = SheetFonts{familyOf(regular), familyOf(bold)};
    return fonts_;
}

std::optional<SheetFonts> sheetFonts() {
    static SheetFontCache cache(QStringLiteral(":/assets/fonts/JetBrainsMono-Regular.ttf"),
                                QStringLiteral(":/assets/fonts/JetBrainsMono-Bold.ttf"));
    return cache.fonts();
}
