#pragma once

#include <QString>

class Clipboard {
public:
    static constexpr const char* serviceName = "clipboard";
    virtual ~Clipboard() = default;

    virtual QString readText() const = 0;
    virtual void writeText(const QString& text) = 0;
    // Marks the copy as secret so that clipboard histories and managers skip it.
    virtual void writeSecretText(const QString& text) = 0;
    // False while a write may be refused without a word: under Wayland the compositor lets only
    // the focused window set the clipboard, and no window of ours has the focus now.
    virtual bool acceptsWritesNow() const = 0;
};
