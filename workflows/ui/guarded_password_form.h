#pragma once

#include <QString>
#include <QWidget>

#include <optional>

class Badge;
class BusySpinner;
class NoticeBox;
class PasswordField;
class QPushButton;

// The object names the tests and screenshots find the form's parts by.
struct GuardedPasswordFormNames {
    QString password;
    QString error;
    QString button;
    QString attempts;
};

// The password of one packet under its brute-force guard: the field (a secret one, emptied when
// the application locks), the last error, the accent button with a spinner at its left end while
// the password is tried, and the attempts left.
class GuardedPasswordForm : public QWidget {
    Q_OBJECT
public:
    GuardedPasswordForm(char16_t buttonGlyph, const GuardedPasswordFormNames& names,
                        QWidget* parent = nullptr);
    // Empties the password field.
    ~GuardedPasswordForm() override;

    // The password typed, in a buffer of its own for the worker that tries and wipes it.
    QString password() const;
    void clearPassword();

    // Texts again in the language in force, with the state the owning screen holds. Without
    // attempts left (the guard could not be read) the badge is hidden rather than guessed.
    void refresh(const QString& buttonText, const QString& error, bool busy,
                 std::optional<int> attemptsLeft);

Q_SIGNALS:
    void submitted();

private:
    PasswordField* password_;
    NoticeBox* errorBox_;
    QPushButton* button_;
    BusySpinner* spinner_;
    Badge* attemptsBadge_;
};

// The error after a wrong password: the attempts left, or that the packet is now locked.
QString wrongPasswordMessage(int attemptsLeft);
