#pragma once

#include "ui/navigator.h"

#include <QString>
#include <QStringList>

// Records what the screens ask the navigator for, as "encrypt", "decrypt:<id or none>",
// "detail:<id>[:new]", "replace:<id>[:new]" and "close", and opens nothing. Installed for as long
// as it lives.
class RecordingNavigator final : public Navigator {
public:
    QStringList calls;
    std::function<void()> lastOnClosed;

    RecordingNavigator() { setNavigator(this); }
    ~RecordingNavigator() override {
        if (&navigator() == this)
            setNavigator(nullptr);
    }

    void openEncrypt(std::function<void()> onClosed) override {
        calls.append(QStringLiteral("encrypt"));
        lastOnClosed = std::move(onClosed);
    }
    void openDecrypt(const std::optional<SeedPacket>& packet) override {
        calls.append(QStringLiteral("decrypt:") + (packet ? packet->id : QStringLiteral("none")));
    }
    void openSeedDetail(const SeedPacket& packet, bool justCreated) override {
        calls.append(QStringLiteral("detail:") + packet.id +
                     (justCreated ? QStringLiteral(":new") : QString()));
    }
    void replaceWithSeedDetail(QWidget*, const SeedPacket& packet, bool justCreated) override {
        calls.append(QStringLiteral("replace:") + packet.id +
                     (justCreated ? QStringLiteral(":new") : QString()));
    }
    void close(QWidget*) override { calls.append(QStringLiteral("close")); }
};
