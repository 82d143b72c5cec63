/*
 * Lays out a password field, an error box, a button with a spinner and an attempts badge, and
 * shows in them what the owner passes to refresh(). The form itself stores no error, busy flag or
 * count. Return in the field and a click on the button both emit submitted(); the owner then takes
 * password(), starts its work and calls refresh() as its state changes.
 */
#include "workflows/ui/guarded_password_form.h"

#include "i18n/translate.h"
#include "lock/wipe.h"
#include "ui/badge.h"
#include "ui/busy_spinner.h"
#include "ui/buttons.h"
#include "ui/glyph_icon.h"
#include "ui/icons.h"
#include "ui/notice_box.h"
#include "ui/palette.h"
#include "ui/password_field.h"
#include "vault/brute_force_guard.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

namespace {
// The comparison is strict: 3 attempts left keep the neutral shield, while 2, 1 or 0 turn the
// badge red with a warning icon.
constexpr int redBelowAttempts = 3;
} // namespace

// spinner_ is created with button_ as its parent, so button_ has to stay declared before it in the
// class.
GuardedPasswordForm::GuardedPasswordForm(char16_t buttonGlyph,
                                         const GuardedPasswordFormNames& names, QWidget* parent)
    : QWidget(parent)
    , password_(new PasswordField(this))
    , errorBox_(new NoticeBox(icons::error, Tone::Error, this))
    , button_(makeButton(QString(), ButtonRole::Accent, this))
    , spinner_(new BusySpinner(18, button_))
    , attemptsBadge_(new Badge(QString(), Tone::Neutral, this)) {
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(14);
    password_->setObjectName(names.password);
    password_->setSecret(true);
    // refresh() disables the button alone while busy, so Return can still emit submitted() then.
    // The receiver has to ignore it itself, as PasswordRehearsalScreen::check() does.
    connect(password_, &TextField::returnPressed, this, &GuardedPasswordForm::submitted);
    column->addWidget(password_);
    errorBox_->setObjectName(names.error);
    column->addWidget(errorBox_);
    button_->setObjectName(names.button);
    button_->setIcon(glyphIcon(buttonGlyph, fixedColors::onAccent, 18));
    button_->setMinimumHeight(46);
    // The spinner sits inside the button, at its left end.
    auto* inside = new QHBoxLayout(button_);
    inside->setContentsMargins(16, 0, 16, 0);
    inside->addWidget(spinner_);
    inside->addStretch();
    spinner_->hide();
    connect(button_, &QPushButton::clicked, this, &GuardedPasswordForm::submitted);
    column->addWidget(button_);
    attemptsBadge_->setObjectName(names.attempts);
    column->addWidget(attemptsBadge_, 0, Qt::AlignHCenter);
}

GuardedPasswordForm::~GuardedPasswordForm() {
    password_->clear();
}

// A plain QString copy would share its buffer with the original. Writing to a shared one detaches
// it first, so a wipe would clear a fresh copy and leave the shared characters in memory.
QString GuardedPasswordForm::password() const {
    return unsharedCopy(password_->text());
}

void GuardedPasswordForm::clearPassword() {
    password_->clear();
}

void GuardedPasswordForm::refresh(const QString& buttonText, const QString& error, bool busy,
                                  std::optional<int> attemptsLeft) {
    password_->setLabel(translate(QStringLiteral("decrypt_label_pass")));
    errorBox_->setVisible(!error.isEmpty());
    errorBox_->setText(error);
    button_->setText(buttonText);
    button_->setAccessibleName(buttonText);
    button_->setEnabled(!busy);
    spinner_->setVisible(busy);
    // With no count the method ends here and the hidden badge keeps its old text, which is set
    // again before the badge is next shown with a count.
    attemptsBadge_->setVisible(attemptsLeft.has_value());
    if (!attemptsLeft)
        return;
    attemptsBadge_->setText(
        translate(QStringLiteral("decrypt_attempts"),
                  {{QStringLiteral("n"), QString::number(*attemptsLeft)},
                   {QStringLiteral("max"), QString::number(BruteForceGuard::maxAttempts)}}));
    const bool few = *attemptsLeft < redBelowAttempts;
    attemptsBadge_->setTone(few ? Tone::Error : Tone::Neutral);
    attemptsBadge_->setIcon(few ? icons::warning : icons::shield);
}

QString wrongPasswordMessage(int attemptsLeft) {
    return attemptsLeft == 0 ? translate(QStringLiteral("decrypt_err_locked"))
                             : translate(QStringLiteral("decrypt_err_wrong"),
                                         {{QStringLiteral("n"), QString::number(attemptsLeft)}});
}
