#pragma once

#include <QObject>
#include <QStringList>

#include <functional>

// Files dropped onto a screen area. `area` is the widget that accepts drops; the handler gets
// the local paths of the dropped files and is forgotten when `area` is destroyed.
class FileDropTarget {
public:
    static constexpr const char* serviceName = "file_drop";
    virtual ~FileDropTarget() = default;

    using DropHandler = std::function<void(const QStringList& paths)>;
    using HoverHandler = std::function<void(bool hovering)>;
    virtual void watch(QObject* area, DropHandler onDrop, HoverHandler onHover = {}) = 0;
};
