#pragma once

#include "ui/navigator.h"

#include <QList>
#include <QPointer>
#include <QWidget>

// Records what screens ask the navigator for. A screen closed or replaced is deleted later, as
// the app's navigator does, so that tests also see what happens once it is gone.
class RecordingNavigator : public Navigator {
public:
    struct DetailRequest {
        SeedPacket packet;
        bool justCreated = false;
        bool replacing = false;
    };

    int encryptOpened = 0;
    QList<std::optional<SeedPacket>> decryptOpened;
    QList<DetailRequest> details;
    QList<QPointer<QWidget>> closed;

    void openEncrypt(std::function<void()>) override { ++encryptOpened; }
    void openDecrypt(const std::optional<SeedPacket>& packet) override {
        decryptOpened.append(packet);
    }
    void openSeedDetail(const SeedPacket& packet, bool justCreated) override {
        details.append({packet, justCreated, false});
    }
    void replaceWithSeedDetail(QWidget* current, const SeedPacket& packet,
                               bool justCreated) override {
        details.append({packet, justCreated, true});
        current->deleteLater();
    }
    void close(QWidget* screen) override {
        closed.append(screen);
        screen->deleteLater();
    }
};
