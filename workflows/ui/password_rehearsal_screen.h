#pragma once

#include "vault/seed_packet.h"
#include "workflows/password_rehearsal.h"

#include <QWidget>

#include <memory>
#include <optional>
#include <stop_token>

class GuardedPasswordForm;
class LockedPanel;
class NoticeBox;
class QLabel;
class QPushButton;
class Timer;
class TopBar;

// Asks the password of one packet and checks that it opens it, without showing the mnemonic,
// under the packet's brute-force guard. A success records the date of the check. The password
// field empties itself when the application locks.
class PasswordRehearsalScreen : public QWidget {
    Q_OBJECT
public:
    explicit PasswordRehearsalScreen(const SeedPacket& packet, QWidget* parent = nullptr);
    // Stops a derivation still running (no attempt is spent) and empties the password field.
    ~PasswordRehearsalScreen() override;

    void check();

    bool isBusy() const { return busy_; }
    bool isLocked() const { return locked_; }
    bool hasPassed() const { return passedAtMs_ != 0; }
    // Nothing while the guard could not be read.
    std::optional<int> attemptsLeft() const { return attemptsLeft_; }

private:
    QWidget* buildHeading();
    QWidget* buildSuccess();
    void refreshGuardState();
    void applyLock(bool locked);
    void applyRehearsal(GuardedTry rehearsal);
    void failRehearsal(const QString& message);
    void refresh();

    SeedPacket packet_;
    bool busy_ = false;
    bool locked_ = false;
    std::optional<int> attemptsLeft_;
    qint64 passedAtMs_ = 0;
    QString error_;
    std::unique_ptr<Timer> lockTimer_;
    std::stop_source stop_;

    TopBar* topBar_;
    QLabel* label_ = nullptr;
    QLabel* intro_ = nullptr;
    LockedPanel* lockedPanel_ = nullptr;
    GuardedPasswordForm* passwordForm_ = nullptr;
    QWidget* success_ = nullptr;
    NoticeBox* successBox_ = nullptr;
    QPushButton* doneButton_ = nullptr;
};
