#pragma once

#include "platform/openers.h"

#include <QStringList>

// Records the folders it was asked to open; `canStart` = false plays a missing file manager.
class FakeFolderOpener : public FolderOpener {
public:
    bool openFolder(const QString& path) override {
        opened.append(path);
        return canStart;
    }

    bool canStart = true;
    QStringList opened;
};
