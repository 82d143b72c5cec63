#pragma once

#include "platform/pickers.h"

// Answers the next file request with `nextAnswer` (nothing = the user cancelled) and records
// what it was asked.
class FakeFilePicker : public FilePicker {
public:
    std::optional<QString> pickFile(const QString& title, const QString& startFolder,
                                    const QStringList& nameFilters) override {
        titles.append(title);
        startFolders.append(startFolder);
        filters.append(nameFilters);
        return nextAnswer;
    }

    std::optional<QString> nextAnswer;
    QStringList titles;
    QStringList startFolders;
    QList<QStringList> filters;
};
