#pragma once

#include "vault/seed_packet.h"

#include <functional>
#include <optional>

class QWidget;

// How screens open one another. The screens of two subsystems never include each other: they
// ask the navigator, which the app fills at start (and tests fill with a recorder).
class Navigator {
public:
    virtual ~Navigator() = default;

    // Pushes the encrypt wizard, empty; `onClosed` runs once it is gone, however it closed.
    virtual void openEncrypt(std::function<void()> onClosed = {}) = 0;
    // Pushes the decrypt screen on `packet`, or with no packet chosen.
    virtual void openDecrypt(const std::optional<SeedPacket>& packet = std::nullopt) = 0;
    // Pushes the password check of `packet`: asks its password without showing the mnemonic.
    virtual void openPasswordRehearsal(const SeedPacket& packet) = 0;
    // Pushes the detail screen of `packet`.
    virtual void openSeedDetail(const SeedPacket& packet, bool justCreated = false) = 0;
    // Replaces the pushed screen `current` by the detail screen of `packet`, with no way back.
    virtual void replaceWithSeedDetail(QWidget* current, const SeedPacket& packet,
                                       bool justCreated) = 0;
    // Closes the pushed screen `screen` and returns to what lies below it.
    virtual void close(QWidget* screen) = 0;
    // Closes every pushed screen and shows the storage tab.
    virtual void openStorage() = 0;
};

// The app-wide navigator; a do-nothing one until setNavigator is called.
Navigator& navigator();
// Installs `navigator` (not owned; nullptr restores the do-nothing one).
void setNavigator(Navigator* navigator);
