#include "ui/fonts.h"

#include <QFontDatabase>
#include <QGuiApplication>
#include <QPointer>
#include <QResource>

namespace {
const QString textFamily = QStringLiteral("JetBrains Mono");
// Material Icons under a family name of its own: a system copy of Material Icons (of another
// version, or only as WOFF2, which must be unpacked first) is then never drawn in its place.
const QString iconFamily = QStringLiteral("Quillmark Icons");

// The font's bytes where the program holds them: the font engine reads only the tables it needs,
// and no copy is made. A compressed resource is unpacked instead.
QByteArray fontData(const QString& path) {
    const QResource resource(path);
    if (resource.compressionAlgorithm() != QResource::NoCompression)
        return resource.uncompressedData();
    return QByteArray::fromRawData(reinterpret_cast<const char*>(resource.data()),
                                   static_cast<qsizetype>(resource.size()));
}
} // namespace

bool loadBundledFonts() {
    // Once per application object, which keeps them registered for its life.
    static QPointer<QCoreApplication> loadedFor;
    static bool loaded = false;
    if (loadedFor && loadedFor == QCoreApplication::instance())
        return loaded;
    loadedFor = QCoreApplication::instance();
    loaded = true;
    for (const char* path :
         {":/assets/fonts/JetBrainsMono-Regular.ttf", ":/assets/fonts/JetBrainsMono-Bold.ttf",
          ":/assets/icons/MaterialIcons-Regular.ttf"})
        loaded =
            QFontDatabase::addApplicationFontFromData(fontData(QString::fromLatin1(path))) >= 0 &&
            loaded;
    QGuiApplication::setFont(textFont(14));
    return loaded;
}

QFont textFont(int pixelSize, QFont::Weight weight) {
    QFont font(textFamily);
    font.setPixelSize(pixelSize);
    // Latin text drawn straight from the character map, without OpenType shaping: texts lay out
    // faster (3 ms of every start), and no code ligatures join characters (the "==" that ends a
    // Base64 value reads as the two characters to copy by hand). Scripts that need shaping
    // still get it.
    font.setStyleStrategy(QFont::PreferNoShaping);
    font.setWeight(weight > QFont::Normal ? QFont::Bold : QFont::Normal);
    return font;
}

QFont iconFont(int pixelSize) {
    QFont font(iconFamily);
    font.setPixelSize(pixelSize);
    // Set, so that it is not taken over from the text font around it: unshaped, the icon
    // codepoints draw nothing.
    font.setStyleStrategy(QFont::PreferDefault);
    return font;
}
