#pragma once

#include "platform/file_drop.h"

#include <QPointer>

#include <vector>

// Keeps the handlers of every watched area, so that a test can drag files over the last one
// still alive and drop them as the platform would: a screen pushed above another and closed
// again hands the drops back to the one below.
class FakeFileDrop : public FileDropTarget {
public:
    void watch(QObject* area, DropHandler onDrop, HoverHandler onHover) override {
        areas_.push_back({area, std::move(onDrop), std::move(onHover)});
    }

    bool watching() { return current() != nullptr; }
    void hover(bool hovering) {
        if (Area* area = current(); area && area->onHover)
            area->onHover(hovering);
    }
    // Drops the files: the hover ends, then the handler gets the paths.
    void drop(const QStringList& paths) {
        hover(false);
        if (Area* area = current(); area && area->onDrop)
            area->onDrop(paths);
    }

private:
    struct Area {
        QPointer<QObject> object;
        DropHandler onDrop;
        HoverHandler onHover;
    };

    Area* current() {
        std::erase_if(areas_, [](const Area& area) { return area.object.isNull(); });
        return areas_.empty() ? nullptr : &areas_.back();
    }

    std::vector<Area> areas_;
};
