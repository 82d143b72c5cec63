#include "ui/fonts.h"

#include <QFontDatabase>
#include <QGuiApplication>

namespace {
const QString textFamily = QStringLiteral("JetBrains Mono");
const QString iconFamily = QStringLiteral("Material Icons");
} // namespace

bool loadBundledFonts() {
    bool loaded = true;
    for (const char* path :
         {":/assets/fonts/JetBrainsMono-Regular.ttf", ":/assets/fonts/JetBrainsMono-Bold.ttf",
          ":/assets/icons/MaterialIcons-Regular.ttf"})
        loaded = QFontDatabase::addApplicationFont(QString::fromLatin1(path)) >= 0 && loaded;
    QGuiApplication::setFont(textFont(14));
    return loaded;
}

QFont textFont(int pixelSize, QFont::Weight weight) {
    QFont font(textFamily);
    font.setPixelSize(pixelSize);
    font.setWeight(weight > QFont::Normal ? QFont::Bold : QFont::Normal);
    return font;
}

QFont iconFont(int pixelSize) {
    QFont font(iconFamily);
    font.setPixelSize(pixelSize);
    return font;
}
