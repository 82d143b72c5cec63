#pragma once

#include "ui/navigator.h"

#include <QList>
#include <QPointer>
#include <QWidget>

#include <functional>

// Records what screens ask the navigator for and opens nothing. A screen closed or replaced is
// deleted later, as the app's navigator does, so that tests also see what happens once it is
// gone; a test that looks at a screen after its close turns `deletesClosed` off. The closing
// callback of the last encrypt request is kept, so a test can close the "wizard".
class RecordingNavigator : public Navigator {
public:
    struct DetailRequest {
        SeedPacket packet;
        bool justCreated = false;
        bool replacing = false;
    };

    int encryptOpened = 0;
    std::function<void()> encryptClosed;
    QList<std::optional<SeedPacket>> decryptOpened;
    QList<DetailRequest> details;
    QList<SeedPacket> rehearsalsOpened;
    QList<QPointer<QWidget>> closed;
    int storageOpened = 0;
    bool deletesClosed = true;

    void openEncrypt(std::function<void()> onClosed) override {
        ++encryptOpened;
        encryptClosed = std::move(onClosed);
    }
    void openDecrypt(const std::optional<SeedPacket>& packet) override {
        decryptOpened.append(packet);
    }
    void openPasswordRehearsal(const SeedPacket& packet) override {
        rehearsalsOpened.append(packet);
    }
    void openSeedDetail(const SeedPacket& packet, bool justCreated) override {
        details.append({packet, justCreated, false});
    }
    void replaceWithSeedDetail(QWidget* current, const SeedPacket& packet,
                               bool justCreated) override {
        details.append({packet, justCreated, true});
        if (deletesClosed)
            current->deleteLater();
    }
    void close(QWidget* screen) override {
        closed.append(screen);
        if (deletesClosed)
            screen->deleteLater();
    }
    void openStorage() override { ++storageOpened; }
};
