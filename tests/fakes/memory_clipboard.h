#pragma once

#include "platform/clipboard.h"

// Holds the last text written; `lastWasSecret` tells which kind of copy it was.
class MemoryClipboard : public Clipboard {
public:
    QString readText() const override { return text; }
    void writeText(const QString& value) override {
        text = value;
        lastWasSecret = false;
    }
    void writeSecretText(const QString& value) override {
        text = value;
        lastWasSecret = true;
    }

    QString text;
    bool lastWasSecret = false;
};
