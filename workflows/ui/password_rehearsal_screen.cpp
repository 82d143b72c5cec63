/*
 * Lets the user try a packet's password and shows one of three things: the form, the locked panel
 * or the success message. check() runs the try on a worker, and applyRehearsal() or
 * failRehearsal() brings the outcome back into busy_, locked_, attemptsLeft_, passedAtMs_ and
 * error_, from which refresh() sets the widgets. Beside this, refreshGuardState() reads the guard
 * when the screen opens and again on a timer while the packet is locked.
 */
#include "workflows/ui/password_rehearsal_screen.h"

#include "browse/card_date.h"
#include "i18n/translate.h"
#include "lock/clock.h"
#include "lock/wipe.h"
#include "platform/preference_store.h"
#include "platform/service_registry.h"
#include "ui/appearance.h"
#include "ui/buttons.h"
#include "ui/fonts.h"
#include "ui/icon_box.h"
#include "ui/icons.h"
#include "ui/navigator.h"
#include "ui/notice_box.h"
#include "ui/palette.h"
#include "ui/screen_task.h"
#include "ui/theme_state.h"
#include "ui/top_bar.h"
#include "ui/widgets.h"
#include "vault/brute_force_guard.h"
#include "vault/run_on_worker.h"
#include "workflows/packet_guard.h"
#include "workflows/password_check_record.h"
#include "workflows/ui/guarded_password_form.h"
#include "workflows/ui/locked_panel.h"

#include <QDateTime>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

using namespace std::chrono_literals;

namespace {
constexpr int contentMaxWidth = 560;
// While locked, the guard is read again at this interval, so the form comes back about two seconds
// after the lock ends at the latest, plus the time of the read.
constexpr auto lockRecheck = 2s;

// formatCardDate() is given ISO text, so the milliseconds are first written as a UTC date: 0
// becomes 1970-01-01T00:00:00.000Z.
QString checkDate(qint64 ms) {
    return formatCardDate(QDateTime::fromMSecsSinceEpoch(ms, Qt::UTC).toString(Qt::ISODateWithMs));
}
} // namespace

PasswordRehearsalScreen::PasswordRehearsalScreen(const SeedPacket& packet, QWidget* parent)
    : QWidget(parent)
    , packet_(packet)
    , topBar_(new TopBar(QString(), this)) {
    setObjectName(QStringLiteral("passwordRehearsalScreen"));
    topBar_->setBackAction([this] { navigator().close(this); });

    auto* column = layOutBarAndPage(this, topBar_);
    column->setMaximumWidth(contentMaxWidth);
    auto* layout = new QVBoxLayout(column);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(16);
    layout->addWidget(buildHeading());
    lockedPanel_ = new LockedPanel(column);
    layout->addWidget(lockedPanel_);
    passwordForm_ = new GuardedPasswordForm(
        icons::key,
        {QStringLiteral("rehearsalPassword"), QStringLiteral("rehearsalError"),
         QStringLiteral("rehearsalCheck"), QStringLiteral("rehearsalAttempts")},
        column);
    connect(passwordForm_, &GuardedPasswordForm::submitted, this, &PasswordRehearsalScreen::check);
    layout->addWidget(passwordForm_);
    layout->addWidget(buildSuccess());
    layout->addStretch();

    // Comes after all the parts are built, because refresh() uses their pointers without testing
    // them. Until the guard's state arrives, the form shows unlocked and without an attempts
    // badge.
    refresh();
    onAppearanceChanged(this, [this] { refresh(); });
    refreshGuardState();
}

PasswordRehearsalScreen::~PasswordRehearsalScreen() {
    // The worker holds its own packet, password and stop token, so the request reaches it through
    // the token even when it runs on after this screen is gone.
    stop_.request_stop();
    lockTimer_.reset();
}

QWidget* PasswordRehearsalScreen::buildHeading() {
    auto* heading = new QWidget(this);
    auto* row = new QHBoxLayout(heading);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(14);
    row->addWidget(new IconBox(icons::key, Tone::Info, 44, heading), 0, Qt::AlignTop);
    auto* titles = new QVBoxLayout;
    titles->setSpacing(2);
    label_ = makeLabel(QString(), textFont(16, QFont::Bold), heading);
    label_->setWordWrap(true);
    intro_ = makeLabel(QString(), textFont(12), heading);
    intro_->setWordWrap(true);
    titles->addWidget(label_);
    titles->addWidget(intro_);
    row->addLayout(titles, 1);
    return heading;
}

QWidget* PasswordRehearsalScreen::buildSuccess() {
    success_ = new QWidget(this);
    auto* column = new QVBoxLayout(success_);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(14);
    successBox_ = new NoticeBox(icons::checkCircle, Tone::Success, success_);
    successBox_->setObjectName(QStringLiteral("rehearsalPassed"));
    column->addWidget(successBox_);
    doneButton_ = makeButton(QString(), ButtonRole::Accent, success_);
    doneButton_->setObjectName(QStringLiteral("rehearsalDone"));
    doneButton_->setMinimumHeight(46);
    connect(doneButton_, &QPushButton::clicked, this, [this] { navigator().close(this); });
    column->addWidget(doneButton_);
    return success_;
}

void PasswordRehearsalScreen::refreshGuardState() {
    // A store that cannot be read leaves the attempts unknown and says why; the check itself
    // asks the guard again.
    runQuickTask(
        this, [packet = packet_] { return readGuardState(packet); },
        [this](GuardState state) {
            // The guard may have been read before a check now running changed it, so this older
            // state must not overwrite the check's result, nor disturb a success already shown.
            if (!busy_ && !hasPassed()) {
                // Set before applyLock(), which ends in refresh() and so shows the new count at
                // once.
                attemptsLeft_ = state.attemptsLeft;
                applyLock(state.locked);
            }
        },
        [this](const QString& message) {
            // locked_ and its timer are left alone: on a locked screen the next tick simply reads
            // the guard again.
            if (!busy_ && !hasPassed()) {
                attemptsLeft_.reset();
                failRehearsal(message);
            }
        });
}

// Keeps lockTimer_ alive exactly while locked_ is true. Each recheck that still finds the lock
// passes true again, and the existing timer then runs on instead of being replaced.
void PasswordRehearsalScreen::applyLock(bool locked) {
    locked_ = locked;
    if (!locked) {
        lockTimer_.reset();
    } else if (!lockTimer_) {
        lockTimer_ = appClock().createTimer(TimerKind::Repeating);
        connect(lockTimer_.get(), &Timer::timeout, this,
                &PasswordRehearsalScreen::refreshGuardState);
        lockTimer_->start(lockRecheck);
    }
    refresh();
}

// Does nothing while locked, busy or already passed, so at most one try from this screen runs at a
// time and a success is not followed by another one.
void PasswordRehearsalScreen::check() {
    if (locked_ || busy_ || hasPassed())
        return;
    busy_ = true;
    error_.clear();
    refresh();
    // The captures are made on the calling thread, before the worker starts, so the worker never
    // reads the form or the members of this screen.
    watchScreenTask(
        this,
        runOnWorker([packet = packet_, password = passwordForm_->password(),
                     stop = stop_.get_token()]() mutable {
            // Wipes the captured buffer on every way out, an exception included. It writes to the
            // capture, which is why the lambda is mutable.
            const WipeOnExit<QString> wipePassword(password);
            BruteForceGuard guard = appGuard();
            return rehearsePassword(packet, password, guard, stop);
        }),
        [this](GuardedTry rehearsal) { applyRehearsal(rehearsal); },
        [this](const QString& message) { failRehearsal(message); });
}

void PasswordRehearsalScreen::applyRehearsal(GuardedTry rehearsal) {
    busy_ = false;
    switch (rehearsal.outcome) {
    case GuardedOutcome::Opened:
        passwordForm_->clearPassword();
        // A time other than 0 is what makes hasPassed() true. It is set before the record is
        // written, so a store that throws does not undo the pass, and the date shown is the one
        // recorded.
        passedAtMs_ = appClock().nowMs();
        try {
            recordPasswordCheck(services().get<PreferenceStore>(), packet_.id, passedAtMs_);
        } catch (const std::exception& failure) {
            error_ = errorLine(QString::fromUtf8(failure.what()));
        }
        break;
    case GuardedOutcome::WrongPassword:
        attemptsLeft_ = rehearsal.attemptsLeft;
        error_ = wrongPasswordMessage(rehearsal.attemptsLeft);
        // With 2 attempts left the form stays, with the count in its error. With 0 the locked
        // panel replaces it and the rechecks begin.
        applyLock(rehearsal.attemptsLeft == 0);
        break;
    case GuardedOutcome::Locked:
        attemptsLeft_ = 0;
        applyLock(true);
        break;
    }
    // The Opened case does not go through applyLock(), so this call is what replaces the form with
    // the success message.
    refresh();
}

// The guard could not be read or could not record the outcome: the check is not dropped
// silently.
void PasswordRehearsalScreen::failRehearsal(const QString& message) {
    busy_ = false;
    error_ = errorLine(message);
    refresh();
}

void PasswordRehearsalScreen::refresh() {
    const Palette& palette = activePalette();
    topBar_->setTitle(translate(QStringLiteral("rehearsal_btn")));
    label_->setText(packet_.label);
    setTextColor(label_, palette.text);
    intro_->setText(translate(QStringLiteral("rehearsal_intro")));
    setTextColor(intro_, palette.mutedText);

    // Success outranks the lock: once hasPassed() is true both the panel and the form are hidden,
    // and before that locked_ picks exactly one of them.
    lockedPanel_->setVisible(locked_ && !hasPassed());
    passwordForm_->setVisible(!locked_ && !hasPassed());
    passwordForm_->refresh(translate(QStringLiteral("rehearsal_check")), error_, busy_,
                           attemptsLeft_);

    success_->setVisible(hasPassed());
    // Before a success passedAtMs_ is 0, which would be written as a date in 1970.
    if (hasPassed())
        successBox_->setText(translate(QStringLiteral("rehearsal_ok"),
                                       {{QStringLiteral("date"), checkDate(passedAtMs_)}}));
    doneButton_->setText(translate(QStringLiteral("rehearsal_done")));
    doneButton_->setAccessibleName(doneButton_->text());
}
