#pragma once

#include <QWidget>

#include <functional>
#include <optional>

class NoticeBox;
class PasswordField;
class QLabel;

// "Wallet fingerprint: 73c5da0a — your wallet shows the same for these words": the BIP32 master
// key fingerprint of a sound BIP39 phrase, computed on a worker (2048 PBKDF2 rounds), so that the
// user can check the words against their wallet. Hidden for any other phrase. An answer that
// comes after the phrase or the passphrase changed again is dropped.
//
// On the encrypt screen it also asks for an optional BIP39 passphrase, used for this computation
// alone (never stored, never sealed; a secret field, emptied with the form), and recomputes from
// `phrase()` when it changes:
//
//   fingerprint_ = new FingerprintLine([this] { return seed_->text(); }, form);
//   ... on each edit: fingerprint_->setPhrase(valid ? seed_->text() : QString());
//
// On a reveal, without a passphrase field: fingerprint_->setPhrase(mnemonic). Either way the
// line reminds that a passphrase changes the fingerprint. The line keeps no copy of the phrase.
class FingerprintLine : public QWidget {
    Q_OBJECT
public:
    using PhraseSource = std::function<QString()>;

    // Without a source, no passphrase is asked for.
    explicit FingerprintLine(PhraseSource phrase = {}, QWidget* parent = nullptr);
    // Empties the passphrase field, its undo history included.
    ~FingerprintLine() override;

    // Shows the fingerprint of `phrase` once computed, or hides the line when it is no sound BIP39
    // phrase; an empty phrase hides it at once.
    void setPhrase(const QString& phrase);
    // The 8 hex digits shown, or nothing while none is.
    std::optional<QString> fingerprint() const { return fingerprint_; }

private:
    void showAnswer(std::optional<QString> fingerprint);
    void fail(const QString& message);
    void refresh();

    PhraseSource phrase_;
    int generation_ = 0;
    bool computing_ = false;
    std::optional<QString> fingerprint_;
    QString failure_;
    NoticeBox* line_;
    PasswordField* passphrase_ = nullptr;
    QLabel* note_;
};
