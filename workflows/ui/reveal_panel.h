#pragma once

#include <QWidget>

class NoticeBox;
class QLabel;
class QPushButton;

// The decrypted mnemonic: a success banner, the phrase in a selectable monospace box, Copy and
// Close side by side, and the warning with the seconds left before it is hidden.
class RevealPanel : public QWidget {
    Q_OBJECT
public:
    explicit RevealPanel(QWidget* parent = nullptr);

    void reveal(const QString& mnemonic, int secondsLeft);
    void setSecondsLeft(int secondsLeft);
    // Drops the phrase from the box.
    void clear();
    QString mnemonic() const;
    QString timerText() const;

Q_SIGNALS:
    void copyRequested();
    void closeRequested();

private:
    void refresh();

    int secondsLeft_ = 0;
    NoticeBox* success_;
    QLabel* seedLabel_;
    QLabel* mnemonic_;
    QPushButton* copy_;
    QPushButton* close_;
    NoticeBox* timer_;
};
