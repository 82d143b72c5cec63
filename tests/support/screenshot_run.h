#pragma once

#include <QDir>
#include <QString>
#include <QStringList>

// What the screenshot programs share: the palettes, and the command line
//   <program> [folder] [language…]
// which renders English plus any languages named, into `folder` (the current one by default).

struct ScreenshotPalette {
    const char* name;
    bool dark;
    bool pro;
};

inline constexpr ScreenshotPalette screenshotPalettes[] = {
    {"light", false, false}, {"dark", true, false}, {"pro", false, true}};

struct ScreenshotRun {
    QDir out;
    QStringList languages;

    ScreenshotRun(int argc, char* argv[])
        : out(argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral("."))
        , languages{QStringLiteral("en")} {
        for (int i = 2; i < argc; ++i)
            languages << QString::fromLocal8Bit(argv[i]);
    }

    // "<name>_<palette>.png" in English, "<name>_<palette>_<language>.png" otherwise.
    QString path(const QString& name, const char* palette, const QString& language) const {
        const QString suffix =
            language == QLatin1String("en") ? QString() : QLatin1Char('_') + language;
        return out.filePath(
            QStringLiteral("%1_%2%3.png").arg(name, QString::fromLatin1(palette), suffix));
    }
};
