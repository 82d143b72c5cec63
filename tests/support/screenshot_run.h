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

// The one name of every picture in docs/screenshots: "<screen>[_<state>]_<palette>_<language>.png",
// where `name` is the screen and, when it shows more than the screen's plain look, its state.
inline QString screenshotFileName(const QString& name, const char* palette,
                                  const QString& language) {
    return QStringLiteral("%1_%2_%3.png").arg(name, QString::fromLatin1(palette), language);
}

struct ScreenshotRun {
    QDir out;
    QStringList languages;

    ScreenshotRun(int argc, char* argv[])
        : out(argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral("."))
        , languages{QStringLiteral("en")} {
        for (int i = 2; i < argc; ++i)
            languages << QString::fromLocal8Bit(argv[i]);
    }

    QString path(const QString& name, const char* palette, const QString& language) const {
        return out.filePath(screenshotFileName(name, palette, language));
    }
};
