#pragma once

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStringList>
#include <QTemporaryDir>

#include <gtest/gtest.h>

// The paths a module of `fileName` must never be loaded from: one in a missing folder, a file of
// that name that is no library, and the bare and "./" names while the current folder holds the
// real module at `realModulePath` (a search through the current folder would find it). The
// current folder is set back when this goes.
class UnloadableModulePaths {
public:
    UnloadableModulePaths(const QString& fileName, const QString& realModulePath) {
        prepare(fileName, realModulePath);
    }
    ~UnloadableModulePaths() { QDir::setCurrent(original_); }
    UnloadableModulePaths(const UnloadableModulePaths&) = delete;
    UnloadableModulePaths& operator=(const UnloadableModulePaths&) = delete;

    const QStringList& paths() const { return paths_; }

private:
    // Apart from the constructor, which gtest's fatal assertions cannot return from.
    void prepare(const QString& fileName, const QString& realModulePath) {
        const QString notALibrary = dir_.filePath(fileName);
        QFile file(notALibrary);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly) && file.write("not a library") > 0);
        file.close();
        ASSERT_TRUE(QDir::setCurrent(QFileInfo(realModulePath).absolutePath()));
        paths_ = {dir_.filePath(QStringLiteral("absent/") + fileName), notALibrary, fileName,
                  QStringLiteral("./") + fileName};
    }

    QTemporaryDir dir_;
    const QString original_ = QDir::currentPath();
    QStringList paths_;
};
