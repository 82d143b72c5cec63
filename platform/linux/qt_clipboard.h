#pragma once

#include "platform/clipboard.h"

// The system clipboard through Qt. Secret copies carry the hint that KDE's and other clipboard
// histories honour to leave them out.
class QtClipboard : public Clipboard {
public:
    QString readText() const override;
    void writeText(const QString& text) override;
    void writeSecretText(const QString& text) override;
    bool acceptsWritesNow() const override;
};
