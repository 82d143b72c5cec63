#pragma once

#include <QWidget>

class QLabel;

// A bar filled to strength / 4 in red, orange, yellow or green, with the strength's name beside
// it; strength 0 leaves the bar empty and shows no name.
class PasswordStrengthMeter : public QWidget {
    Q_OBJECT
public:
    explicit PasswordStrengthMeter(QWidget* parent = nullptr);

    void setStrength(int strength);
    int strength() const { return strength_; }
    QString label() const;

private:
    class Bar;
    void refresh();

    int strength_ = 0;
    Bar* bar_;
    QLabel* label_;
};
