#pragma once

#include "platform/pickers.h"

// The toolkit's own folder and file dialogs, opened over the active window.
class QtFolderPicker : public FolderPicker {
public:
    std::optional<QString> pickFolder(const QString& title) override;
};

class QtFilePicker : public FilePicker {
public:
    std::optional<QString> pickFile(const QString& title, const QString& startFolder,
                                    const QStringList& nameFilters) override;
};
