#pragma once

#include "platform/file_drop.h"

// File drops through Qt's drag and drop: each watched area gets an event filter, owned by the
// area, so that the handlers go when the area goes.
class QtFileDropTarget : public FileDropTarget {
public:
    // Watching an area again replaces its handlers.
    void watch(QObject* area, DropHandler onDrop, HoverHandler onHover = {}) override;
};
