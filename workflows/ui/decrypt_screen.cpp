#include "workflows/ui/decrypt_screen.h"

#include "i18n/translate.h"
#include "lock/auto_lock.h"
#include "lock/clock.h"
#include "lock/wipe.h"
#include "ui/appearance.h"
#include "ui/floating_message.h"
#include "ui/icons.h"
#include "ui/navigator.h"
#include "ui/screen_task.h"
#include "ui/theme_state.h"
#include "ui/top_bar.h"
#include "ui/widgets.h"
#include "vault/brute_force_guard.h"
#include "vault/packet_strings.h"
#include "vault/run_on_worker.h"
#include "workflows/packet_guard.h"
#include "workflows/secret_clipboard.h"
#include "workflows/ui/guarded_password_form.h"
#include "workflows/ui/locked_panel.h"
#include "workflows/ui/packet_summary_card.h"
#include "workflows/ui/paste_section.h"
#include "workflows/ui/reveal_panel.h"

#include <QToolButton>
#include <QVBoxLayout>

using namespace std::chrono_literals;

namespace {
constexpr int contentMaxWidth = 640;
constexpr auto lockRecheck = 2s;

// Whether a guard state read for `a` describes `b` too: the same Id and sealed fields as written.
bool sameGuardedPacket(const SeedPacket& a, const SeedPacket& b) {
    return a.id == b.id && a.salt == b.salt && a.nonce == b.nonce && a.ciphertext == b.ciphertext &&
           a.tag == b.tag;
}
} // namespace

DecryptScreen::DecryptScreen(const std::optional<SeedPacket>& packet, QWidget* parent)
    : QWidget(parent)
    , given_(packet)
    , topBar_(new TopBar(QString(), this)) {
    setObjectName(QStringLiteral("decryptScreen"));
    topBar_->setBackAction([this] { navigator().close(this); });

    auto* column = layOutBarAndPage(this, topBar_);
    column->setMaximumWidth(contentMaxWidth);
    auto* layout = new QVBoxLayout(column);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(16);
    pasteSection_ = new PasteSection(column);
    connect(pasteSection_, &PasteSection::loadRequested, this,
            qOverload<const QString&>(&DecryptScreen::load));
    layout->addWidget(pasteSection_);
    summary_ = new PacketSummaryCard(column);
    connect(summary_, &PacketSummaryCard::closeRequested, this, &DecryptScreen::closePastedPacket);
    layout->addWidget(summary_);
    lockedPanel_ = new LockedPanel(column);
    layout->addWidget(lockedPanel_);
    passwordForm_ =
        new GuardedPasswordForm(icons::lockOpen,
                                {QStringLiteral("decryptPassword"), QStringLiteral("decryptError"),
                                 QStringLiteral("decryptButton"), QStringLiteral("attemptsBadge")},
                                column);
    passwordForm_->setObjectName(QStringLiteral("passwordForm"));
    connect(passwordForm_, &GuardedPasswordForm::submitted, this, &DecryptScreen::decrypt);
    layout->addWidget(passwordForm_);
    revealPanel_ = new RevealPanel(column);
    connect(revealPanel_, &RevealPanel::copyRequested, this, &DecryptScreen::copy);
    connect(revealPanel_, &RevealPanel::closeRequested, this, &DecryptScreen::closeReveal);
    layout->addWidget(revealPanel_);
    layout->addStretch();

    refresh();
    onAppearanceChanged(this, [this] { refresh(); });
    connect(&lockedNotifier(), &ObservableBool::changed, this, &DecryptScreen::onLockChanged);
    if (given_)
        refreshGuardState();
}

DecryptScreen::~DecryptScreen() {
    stop_.request_stop();
    stopLockTimer();
    hideMnemonic();
}

const SeedPacket* DecryptScreen::currentPacket() const {
    if (given_)
        return &*given_;
    return pasted_ ? &*pasted_ : nullptr;
}

void DecryptScreen::load() {
    load(pasteSection_->text());
}

// The one way a text becomes the screen's packet, whether typed, pasted or read from a photo.
void DecryptScreen::load(const QString& text) {
    const QString trimmed = text.trimmed();
    if (trimmed.isEmpty() || currentPacket())
        return;
    try {
        pasted_ = parsePacketString(trimmed);
        pasteSection_->setParseFailed(false);
    } catch (const std::exception&) {
        pasteSection_->setParseFailed(true);
        return;
    }
    refresh();
    refreshGuardState();
}

void DecryptScreen::refreshGuardState() {
    const SeedPacket* packet = currentPacket();
    if (!packet)
        return;
    runQuickTask(
        this, [packet = *packet] { return readGuardState(packet); },
        [this, packet = *packet](GuardState state) {
            const SeedPacket* current = currentPacket();
            if (current && sameGuardedPacket(*current, packet))
                applyGuardState(state.locked, state.attemptsLeft);
        },
        [this](const QString& message) { failGuardRead(message); });
}

// A guard that cannot be read (a keyring that is missing or locked) is no packet with all its
// attempts: the badge shows nothing and the error says why; each decryption asks it again.
void DecryptScreen::failGuardRead(const QString& message) {
    if (busy_)
        return;
    attemptsLeft_.reset();
    error_ = errorLine(message);
    refresh();
}

void DecryptScreen::applyGuardState(bool locked, int attemptsLeft) {
    locked_ = locked;
    attemptsLeft_ = attemptsLeft;
    if (locked)
        startLockTimer();
    else
        stopLockTimer();
    refresh();
}

void DecryptScreen::startLockTimer() {
    if (lockTimer_ && lockTimer_->isActive())
        return;
    lockTimer_ = appClock().createTimer(TimerKind::Repeating);
    connect(lockTimer_.get(), &Timer::timeout, this, &DecryptScreen::refreshGuardState);
    lockTimer_->start(lockRecheck);
}

void DecryptScreen::stopLockTimer() {
    lockTimer_.reset();
}

// The screen's locked flag only spares a trip to the worker: the worker asks the guard itself
// before deriving, so a lock-out that began elsewhere, or a guard that could not be read when
// the screen opened, never lets a guess through.
void DecryptScreen::decrypt() {
    const SeedPacket* packet = currentPacket();
    if (!packet || locked_ || busy_)
        return;
    busy_ = true;
    error_.clear();
    hideMnemonic();
    refresh();
    watchScreenTask(
        this,
        runOnWorker([packet = *packet, password = passwordForm_->password(),
                     stop = stop_.get_token()]() mutable {
            const WipeOnExit<QString> wipePassword(password);
            BruteForceGuard guard = appGuard();
            return attemptDecrypt(packet, password, guard, stop);
        }),
        [this](DecryptAttempt attempt) { applyAttempt(std::move(attempt)); },
        [this](const QString& message) { failAttempt(message); });
}

void DecryptScreen::applyAttempt(DecryptAttempt attempt) {
    busy_ = false;
    const GuardedTry& result = attempt.result;
    switch (result.outcome) {
    case GuardedOutcome::Opened:
        // The record was just cleared: a guard unread so far is known now.
        if (!attemptsLeft_)
            attemptsLeft_ = BruteForceGuard::maxAttempts;
        // An answer that comes while the app is locked is not shown behind the lock: the
        // attempt wipes it as it goes.
        if (!lockedNotifier().value()) {
            revealPanel_->reveal(std::move(attempt.mnemonic), revealSeconds);
            startCountdown();
        }
        break;
    case GuardedOutcome::WrongPassword:
        error_ = wrongPasswordMessage(result.attemptsLeft);
        applyGuardState(result.attemptsLeft == 0, result.attemptsLeft);
        break;
    case GuardedOutcome::Locked:
        applyGuardState(true, 0);
        break;
    }
    refresh();
}

// The guard could not be read or could not record the failure: the attempt is not dropped
// silently.
void DecryptScreen::failAttempt(const QString& message) {
    busy_ = false;
    error_ = errorLine(message);
    refresh();
}

void DecryptScreen::startCountdown() {
    secondsLeft_ = revealSeconds;
    revealEndsMs_ = appClock().nowMs() + qint64{revealSeconds} * 1000;
    countdown_ = appClock().createTimer(TimerKind::Repeating);
    connect(countdown_.get(), &Timer::timeout, this, &DecryptScreen::tick);
    countdown_->start(1s);
}

// Each tick takes at least one second off, and the deadline takes off the rest: a tick late by
// a suspend of the machine hides the phrase at once, and a wall clock set back does not keep it
// longer.
void DecryptScreen::tick() {
    if (!revealPanel_->isRevealed()) {
        countdown_.reset();
        return;
    }
    const qint64 leftMs = revealEndsMs_ - appClock().nowMs();
    const qint64 untilDeadline = leftMs <= 0 ? 0 : (leftMs + 999) / 1000;
    secondsLeft_ = static_cast<int>(std::min<qint64>(secondsLeft_ - 1, untilDeadline));
    if (secondsLeft_ <= 0) {
        // Nobody closed it: the person has walked away, and one click on Decrypt must not show
        // the phrase to whoever passes by. Close keeps the password for another look.
        hideMnemonic();
        passwordForm_->clearPassword();
    } else {
        revealPanel_->setSecondsLeft(secondsLeft_);
    }
    refresh();
}

void DecryptScreen::hideMnemonic() {
    countdown_.reset();
    revealPanel_->clear();
    secondsLeft_ = 0;
}

// At the lock the phrase goes at once; the secret password field empties itself.
void DecryptScreen::onLockChanged(bool locked) {
    if (!locked)
        return;
    hideMnemonic();
    refresh();
}

void DecryptScreen::copy() {
    if (!revealPanel_->isRevealed())
        return;
    secretClipboard().copy(revealPanel_->mnemonic());
    showFloatingMessage(this, MessageKind::Success,
                        translate(QStringLiteral("decrypt_copied_auto_clear")), 3s);
}

void DecryptScreen::closeReveal() {
    hideMnemonic();
    refresh();
}

void DecryptScreen::closePastedPacket() {
    if (busy_ || !pasted_)
        return;
    pasted_.reset();
    hideMnemonic();
    error_.clear();
    passwordForm_->clearPassword();
    stopLockTimer();
    locked_ = false;
    attemptsLeft_.reset();
    refresh();
}

void DecryptScreen::refresh() {
    const SeedPacket* packet = currentPacket();
    const bool revealed = revealPanel_->isRevealed();
    topBar_->setTitle(translate(QStringLiteral("decrypt_title")));

    pasteSection_->setVisible(!packet);
    summary_->setVisible(packet != nullptr);
    if (packet)
        summary_->setPacket(*packet, !given_);
    summary_->closeButton()->setEnabled(!busy_);
    lockedPanel_->setVisible(packet != nullptr && locked_);

    passwordForm_->setVisible(packet != nullptr && !locked_ && !revealed);
    passwordForm_->refresh(translate(QStringLiteral("decrypt_btn")), error_, busy_, attemptsLeft_);

    revealPanel_->setVisible(packet != nullptr && revealed);
}
