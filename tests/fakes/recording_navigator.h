#pragma once

#include "ui/navigator.h"

#include <functional>
#include <optional>
#include <utility>
#include <vector>

// Remembers what the screens asked the navigator for and opens nothing. The closing callback of
// the last encrypt request is kept, so a test can close the "wizard".
class RecordingNavigator : public Navigator {
public:
    void openEncrypt(std::function<void()> onClosed) override {
        ++encryptOpened;
        encryptClosed = std::move(onClosed);
    }
    void openDecrypt(const std::optional<SeedPacket>& packet) override {
        decrypted.push_back(packet);
    }
    void openSeedDetail(const SeedPacket& packet, bool justCreated) override {
        details.push_back({packet, justCreated});
    }
    void replaceWithSeedDetail(QWidget*, const SeedPacket&, bool) override {}
    void close(QWidget* screen) override { closed.push_back(screen); }

    int encryptOpened = 0;
    std::function<void()> encryptClosed;
    std::vector<std::optional<SeedPacket>> decrypted;
    std::vector<std::pair<SeedPacket, bool>> details;
    std::vector<QWidget*> closed;
};
