#pragma once

#include "settings/ui/pin_dialog.h"

#include <QPointer>
#include <QWidget>

#include <array>
#include <functional>

class Badge;
class ChoiceChips;
class ConfirmDialog;
class IconButton;
class QLabel;
class SectionLabel;
class SettingsRow;
class ToggleSwitch;
class TopBar;

// The fourth tab of the shell: the security facts, the brute-force reset, the auto-lock and its
// delay, the application PIN, the language and the two colour schemes. Every change is stored
// and takes effect at once.
class SettingsScreen : public QWidget {
    Q_OBJECT
public:
    // The auto-lock delays offered, in seconds.
    static constexpr std::array<int, 4> delays{30, 60, 180, 300};

    explicit SettingsScreen(QWidget* parent = nullptr);

    // "30s" below a minute, else whole minutes: "1min".
    static QString delayLabel(int seconds);

private:
    QWidget* buildContent();
    QWidget* buildSecurity();
    QWidget* buildAbout();
    QWidget* buildLanguage();
    QWidget* buildTheme();
    QWidget* buildFooter();
    void retranslate();
    void loadState();
    void showAutoLock();
    void showPin();

    void confirmReset();
    void askResetConfirmation();
    void switchAutoLock(bool on);
    void chooseDelay(int index);
    void openPinDialog();
    void askPin(PinDialog::Purpose purpose, std::function<void()> accepted);
    void storePin(const QString& pin);
    void removePin();
    void clearPin();
    void readHasPin();
    void learnPinSet(bool set);
    void chooseLanguage(int index);
    void switchTheme(bool pro);
    void openWebsite();
    // Shows a failed store call; the stored state is what the screen shows again.
    void showStoreError(const QString& message);

    TopBar* titleBar_ = nullptr;
    QList<SectionLabel*> sectionLabels_;
    SettingsRow* bfRow_ = nullptr;
    SettingsRow* encryptionRow_ = nullptr;
    SettingsRow* resetRow_ = nullptr;
    SettingsRow* autoLockRow_ = nullptr;
    ToggleSwitch* autoLockSwitch_ = nullptr;
    QWidget* delayLine_ = nullptr;
    QLabel* delayTitle_ = nullptr;
    ChoiceChips* delayChips_ = nullptr;
    SettingsRow* pinRow_ = nullptr;
    Badge* pinBadge_ = nullptr;
    IconButton* pinDelete_ = nullptr;
    SettingsRow* versionRow_ = nullptr;
    QLabel* versionText_ = nullptr;
    SettingsRow* compatRow_ = nullptr;
    SettingsRow* offlineRow_ = nullptr;
    SettingsRow* licenseRow_ = nullptr;
    QLabel* licenseText_ = nullptr;
    SettingsRow* languageRow_ = nullptr;
    ChoiceChips* languageChips_ = nullptr;
    SettingsRow* darkRow_ = nullptr;
    ToggleSwitch* darkSwitch_ = nullptr;
    SettingsRow* proRow_ = nullptr;
    ToggleSwitch* proSwitch_ = nullptr;
    QLabel* website_ = nullptr;
    QLabel* footer_ = nullptr;
    QList<Badge*> activeBadges_;
    QPointer<PinDialog> pinDialog_;
    bool askingPin_ = false;
    QPointer<ConfirmDialog> resetDialog_;

    QString version_;
    bool autoLockEnabled_ = false;
    int autoLockDelay_ = 300;
    bool pinSet_ = false;
};
