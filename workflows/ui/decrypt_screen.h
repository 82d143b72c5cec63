#pragma once

#include "vault/seed_packet.h"
#include "workflows/decrypt_attempt.h"

#include <QWidget>

#include <memory>
#include <optional>
#include <stop_token>

class GuardedPasswordForm;
class LockedPanel;
class PacketSummaryCard;
class PasteSection;
class RevealPanel;
class Timer;
class TopBar;

// Reveals the mnemonic of one packet: the packet the screen was opened with, or one loaded from
// pasted text or from the QR code of a photo, a scan or a PDF sheet. The password is tried on a
// worker under the packet's brute-force guard, which the worker asks before deriving; the mnemonic
// shows for 60 seconds (counted to a deadline on appClock()) and can be copied to the clipboard,
// which is emptied again 60 seconds after the latest copy. When the application locks, the phrase
// is wiped and the password emptied.
class DecryptScreen : public QWidget {
    Q_OBJECT
public:
    static constexpr int revealSeconds = 60;

    explicit DecryptScreen(const std::optional<SeedPacket>& packet = std::nullopt,
                           QWidget* parent = nullptr);
    // Stops a derivation still running, empties the password and paste fields and drops the
    // revealed mnemonic.
    ~DecryptScreen() override;

    // Loads the text of the paste field.
    void load();
    void load(const QString& text);
    void decrypt();
    void copy();
    void closeReveal();
    void closePastedPacket();

    bool isBusy() const { return busy_; }
    bool isLocked() const { return locked_; }
    // Nothing while the guard could not be read.
    std::optional<int> attemptsLeft() const { return attemptsLeft_; }
    int secondsLeft() const { return secondsLeft_; }

private:
    const SeedPacket* currentPacket() const;
    void refreshGuardState();
    void applyGuardState(bool locked, int attemptsLeft);
    void failGuardRead(const QString& message);
    void startLockTimer();
    void stopLockTimer();
    void applyAttempt(DecryptAttempt attempt);
    void failAttempt(const QString& message);
    void startCountdown();
    void tick();
    void hideMnemonic();
    void onLockChanged(bool locked);
    void refresh();

    std::optional<SeedPacket> given_;
    std::optional<SeedPacket> pasted_;
    bool busy_ = false;
    QString error_;
    bool locked_ = false;
    std::optional<int> attemptsLeft_;
    int secondsLeft_ = 0;
    qint64 revealEndsMs_ = 0;
    std::unique_ptr<Timer> lockTimer_;
    std::unique_ptr<Timer> countdown_;
    std::stop_source stop_;

    TopBar* topBar_;
    PasteSection* pasteSection_ = nullptr;
    PacketSummaryCard* summary_ = nullptr;
    LockedPanel* lockedPanel_ = nullptr;
    GuardedPasswordForm* passwordForm_ = nullptr;
    RevealPanel* revealPanel_ = nullptr;
};
