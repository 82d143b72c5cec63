#pragma once

#include "ui/navigator.h"

#include <QHash>
#include <QObject>
#include <QPointer>

class ScreenStack;

// How the navigator makes the screens it pushes; the hosted screens unless a test says otherwise.
// A maker that gives nullptr opens nothing.
struct ScreenMakers {
    std::function<QWidget*()> encrypt;
    std::function<QWidget*(const std::optional<SeedPacket>&)> decrypt;
    std::function<QWidget*(const SeedPacket&, bool)> detail;
    std::function<QWidget*(const SeedPacket&)> rehearsal;
};
ScreenMakers hostedScreenMakers();

// The navigator of the running application: it pushes the workflow and detail screens on the
// app's screen stack, above the shell, and closes them again. It installs itself for as long
// as it lives.
class AppNavigator final : public QObject, public Navigator {
    Q_OBJECT
public:
    explicit AppNavigator(ScreenStack& stack, ScreenMakers makers = hostedScreenMakers());
    ~AppNavigator() override;

    void openEncrypt(std::function<void()> onClosed = {}) override;
    void openDecrypt(const std::optional<SeedPacket>& packet = std::nullopt) override;
    void openPasswordRehearsal(const SeedPacket& packet) override;
    void openSeedDetail(const SeedPacket& packet, bool justCreated = false) override;
    void replaceWithSeedDetail(QWidget* current, const SeedPacket& packet,
                               bool justCreated) override;
    void close(QWidget* screen) override;
    void openStorage() override;

private:
    void push(QWidget* screen);
    // Takes `screen` off the stack (never the base) and gives the focus back to where it was
    // before the screen came.
    void remove(QWidget* screen);

    ScreenStack& stack_;
    ScreenMakers makers_;
    QHash<const QWidget*, QPointer<QWidget>> focusBefore_;
};
