#pragma once

#include <QMutex>
#include <QString>

#include <optional>

// Family names of the two faces the PDF sheet is set in.
struct SheetFonts {
    QString regularFamily;
    QString boldFamily;
};

// Loads a regular and a bold TrueType face into the application's font database on first use
// and keeps them for the rest of the run. When either face cannot be loaded, neither is kept and
// the next call tries again. Safe to call from worker threads.
class SheetFontCache {
public:
    SheetFontCache(QString regularPath, QString boldPath);
    std::optional<SheetFonts> fonts();

private:
    QString regularPath_;
    QString boldPath_;
    QMutex mutex_;
    std::optional<SheetFonts> fonts_;
};

// The JetBrains Mono faces compiled into the application, or nothing when they cannot be loaded
// (the sheet is then set in the PDF writer's default font).
std::optional<SheetFonts> sheetFonts();
