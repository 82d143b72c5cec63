#pragma once

#include <QString>
#include <QUrl>

// Opens a web address in the default browser. False when nothing could be started.
class UrlOpener {
public:
    static constexpr const char* serviceName = "url_opener";
    virtual ~UrlOpener() = default;
    virtual bool openUrl(const QUrl& url) = 0;
};

// Shows a folder in the file manager. False when the file manager could not be started.
class FolderOpener {
public:
    static constexpr const char* serviceName = "folder_opener";
    virtual ~FolderOpener() = default;
    virtual bool openFolder(const QString& path) = 0;
};
