#pragma once

#include <QWidget>

class FingerprintLine;
class NoticeBox;
class QLabel;
class QPushButton;
class SecretTextView;

// The decrypted mnemonic: a success banner, the phrase in a monospace box that cannot be
// selected (Copy is the one way to the clipboard), the wallet fingerprint of a BIP39 phrase, Copy
// and Close side by side, and the warning with the seconds left before it is hidden. The panel
// holds the only copy of the phrase.
class RevealPanel : public QWidget {
    Q_OBJECT
public:
    explicit RevealPanel(QWidget* parent = nullptr);

    // Takes the mnemonic over (`mnemonic` is left empty) and shows it.
    void reveal(QString&& mnemonic, int secondsLeft);
    void setSecondsLeft(int secondsLeft);
    // Wipes the phrase.
    void clear();
    bool isRevealed() const;
    // The phrase, for the copy to the clipboard; do not keep it.
    const QString& mnemonic() const;
    QString timerText() const;

Q_SIGNALS:
    void copyRequested();
    void closeRequested();

private:
    void refresh();

    int secondsLeft_ = 0;
    int wordCount_ = 0;
    NoticeBox* success_;
    QLabel* seedLabel_;
    SecretTextView* mnemonic_;
    FingerprintLine* fingerprint_;
    QPushButton* copy_;
    QPushButton* close_;
    NoticeBox* timer_;
};
