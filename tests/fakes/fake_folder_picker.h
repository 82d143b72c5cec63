#pragma once

#include "platform/pickers.h"

// Answers the next folder request with `nextAnswer` (nothing = the user cancelled) and records
// the titles it was asked with.
class FakeFolderPicker : public FolderPicker {
public:
    std::optional<QString> pickFolder(const QString& title) override {
        titles.append(title);
        return nextAnswer;
    }

    std::optional<QString> nextAnswer;
    QStringList titles;
};
