#pragma once

#include "platform/openers.h"

#include <QList>

// Records the addresses it is asked to open; `opens` says whether a browser "started".
class RecordingUrlOpener : public UrlOpener {
public:
    QList<QUrl> opened;
    bool opens = true;

    bool openUrl(const QUrl& url) override {
        opened.append(url);
        return opens;
    }
};
