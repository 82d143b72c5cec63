#pragma once

#include "platform/clipboard.h"

// Holds the last text written; `lastWasSecret` tells which kind of copy it was. With
// `focusOnlyWrites` it refuses writes while `focused` is false, as a Wayland compositor does;
// `refuseWrites` drops every write (a display server that keeps the copy anyway).
class MemoryClipboard : public Clipboard {
public:
    QString readText() const override { return text; }
    void writeText(const QString& value) override {
        if (refuses())
            return;
        text = value;
        lastWasSecret = false;
    }
    void writeSecretText(const QString& value) override {
        if (refuses())
            return;
        text = value;
        lastWasSecret = true;
    }
    bool acceptsWritesNow() const override { return !focusOnlyWrites || focused; }

    QString text;
    bool lastWasSecret = false;
    bool focusOnlyWrites = false;
    bool focused = true;
    bool refuseWrites = false;

private:
    bool refuses() const { return refuseWrites || !acceptsWritesNow(); }
};
