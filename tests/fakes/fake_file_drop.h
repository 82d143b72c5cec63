#pragma once

#include "platform/file_drop.h"

#include <QPointer>

// Keeps the handlers of the last watched area, so that a test can drag files over it and drop
// them as the platform would.
class FakeFileDrop : public FileDropTarget {
public:
    void watch(QObject* area, DropHandler onDrop, HoverHandler onHover) override {
        area_ = area;
        onDrop_ = std::move(onDrop);
        onHover_ = std::move(onHover);
    }

    bool watching() const { return !area_.isNull(); }
    void hover(bool hovering) {
        if (area_ && onHover_)
            onHover_(hovering);
    }
    // Drops the files: the hover ends, then the handler gets the paths.
    void drop(const QStringList& paths) {
        hover(false);
        if (area_ && onDrop_)
            onDrop_(paths);
    }

private:
    QPointer<QObject> area_;
    DropHandler onDrop_;
    HoverHandler onHover_;
};
