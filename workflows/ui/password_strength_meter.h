#pragma once

#include "workflows/password_strength.h"

#include <QWidget>

class NoticeBox;
class QLabel;

// The password's level under its field: a bar filled by level in red, orange, amber, green or
// deep green with the level's name beside it, then the time to find the password on one
// graphics card and on 10 000; a medium password adds an amber line. Under 8 characters the
// name says why the password cannot be used and no time is shown; an empty one shows nothing.
// The accessible name reads the level, the description the times.
class PasswordStrengthMeter : public QWidget {
    Q_OBJECT
public:
    explicit PasswordStrengthMeter(QWidget* parent = nullptr);

    void setStrength(const PasswordStrength& strength);
    StrengthLevel level() const { return strength_.level; }
    QString label() const;
    QString timesText() const;

private:
    class Bar;
    void refresh();

    PasswordStrength strength_;
    Bar* bar_;
    QLabel* label_;
    QLabel* times_;
    NoticeBox* mediumWarning_;
};
