/*
 * Fills in a confirmation request with the estimated cracking time and passes the answer callback
 * on to askConfirmation(), so the decision reaches the caller through that callback and not as a
 * return value.
 */
#include "workflows/ui/weak_password_dialog.h"

#include "i18n/translate.h"
#include "ui/confirm_dialog.h"
#include "ui/icons.h"
#include "workflows/crack_time.h"

void askAboutWeakPassword(QWidget* screen, const PasswordStrength& strength,
                          std::function<void(bool sealAnyway)> answer) {
    ConfirmRequest request;
    request.icon = icons::warning;
    request.iconTone = Tone::Warning;
    request.title = translate(QStringLiteral("encrypt_weak_title"));
    request.message = translate(QStringLiteral("encrypt_weak_msg"),
                                {{QStringLiteral("time"), crackTimeText(strength.oneCardSeconds)}});
    // Choosing another password takes the cancel role, so backing out means not sealing.
    request.cancelText = translate(QStringLiteral("encrypt_weak_choose"));
    request.confirmText = translate(QStringLiteral("encrypt_weak_seal"));
    request.confirmRole = ButtonRole::Amber;
    askConfirmation(screen, request, std::move(answer));
}
