#pragma once

#include "platform/openers.h"

// Web addresses through the desktop's default browser.
class QtUrlOpener : public UrlOpener {
public:
    bool openUrl(const QUrl& url) override;
};

// Folders through `xdg-open`, found on PATH and started detached. The path is passed as one
// argument, never through a shell, so no character in it can run anything.
class XdgFolderOpener : public FolderOpener {
public:
    bool openFolder(const QString& path) override;
};
