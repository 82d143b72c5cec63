#pragma once

#include <QString>
#include <QStringList>

#include <optional>

// Asks the user for a folder. Nothing when the user cancels.
class FolderPicker {
public:
    static constexpr const char* serviceName = "folder_picker";
    virtual ~FolderPicker() = default;
    virtual std::optional<QString> pickFolder(const QString& title) = 0;
};

// Asks the user for one existing file, opening in `startFolder` (the picker's own default when
// empty); `nameFilters` as "Backups (*.qmv1 *.json)", none = every file. Nothing when the user
// cancels.
class FilePicker {
public:
    static constexpr const char* serviceName = "file_picker";
    virtual ~FilePicker() = default;
    virtual std::optional<QString> pickFile(const QString& title, const QString& startFolder,
                                            const QStringList& nameFilters = {}) = 0;
};
