#pragma once

#include "vault/mnemonic.h"
#include "vault/mnemonic_check.h"
#include "vault/packet_cipher.h"
#include "workflows/encrypt_and_save.h"
#include "workflows/password_strength.h"

#include <QStringList>
#include <QWidget>

#include <stop_token>

class BusySpinner;
class ChoiceChips;
class FingerprintLine;
class NoticeBox;
class PassphraseSuggestion;
class PasswordField;
class PasswordStrengthMeter;
class QLabel;
class QPushButton;
class QTimer;
class SectionHeading;
class StepIndicator;
class TextField;
class TopBar;
class TypoHints;
class WordCounter;

// Where a mnemonic becomes a stored packet: the seed, an optional label and the password twice
// are checked when the encrypt button is pressed, the packet is made and written into every
// selected location on a worker, and the screen gives way to the new packet's detail screen.
// `options` sets the derivation (tests use fewer iterations). The seed and both passwords are
// secret fields: they never reach the primary selection, copy only to the secret clipboard and
// empty themselves when the application locks.
class EncryptScreen : public QWidget {
    Q_OBJECT
public:
    explicit EncryptScreen(EncryptOptions options = {}, QWidget* parent = nullptr);
    // Stops a derivation still running and empties the sensitive fields.
    ~EncryptScreen() override;

    void encryptAndSave();
    bool isBusy() const { return busy_; }
    int currentStep() const;
    // The words outside the detected word list, as typed.
    QStringList invalidWords() const;

private:
    QWidget* buildForm();
    QWidget* buildSidePanel();
    QWidget* buildSecurityCard();
    QWidget* buildTipsCard();
    void retranslate();
    void onSeedChanged(const QString& text);
    void checkSeed();
    void showSeedCheckText();
    void onPasswordChanged();
    // The password at this packet's cost, with the label and `seed` (the seed field's text) as
    // words a thief knows.
    PasswordStrength measuredPassword(const QString& seed) const;
    void suggestPassphrase();
    void seal();
    void refreshSuggestions();
    void chooseSuggestion(int index);
    void replaceWord(int position, const QString& word);
    void applyEdit(const EditedText& edited);
    void setBusy(bool busy);
    void showNoFolderDialog();
    void finish(const SavedPacket& saved);
    void fail(const QString& message);

    EncryptOptions options_;
    std::stop_source stop_;
    bool busy_ = false;
    MnemonicReport report_;
    // Runs checkSeed once the edits waiting in the event loop are all in.
    QTimer* seedCheck_ = nullptr;
    QStringList suggestions_;

    TopBar* topBar_;
    StepIndicator* steps_ = nullptr;
    SectionHeading* seedHeading_ = nullptr;
    TextField* seed_ = nullptr;
    ChoiceChips* suggestionChips_ = nullptr;
    WordCounter* wordCounter_ = nullptr;
    NoticeBox* invalidBox_ = nullptr;
    TypoHints* typoHints_ = nullptr;
    NoticeBox* checksumBox_ = nullptr;
    FingerprintLine* fingerprint_ = nullptr;
    TextField* label_ = nullptr;
    SectionHeading* passwordHeading_ = nullptr;
    PasswordField* password_ = nullptr;
    QPushButton* suggestButton_ = nullptr;
    PassphraseSuggestion* suggestion_ = nullptr;
    PasswordStrengthMeter* strength_ = nullptr;
    PasswordField* confirm_ = nullptr;
    NoticeBox* warning_ = nullptr;
    QPushButton* encryptButton_ = nullptr;
    QWidget* loadingRow_ = nullptr;
    QLabel* loadingText_ = nullptr;
    QLabel* securityTitle_ = nullptr;
    QLabel* tipsTitle_ = nullptr;
    QList<QLabel*> tipLabels_;
};
