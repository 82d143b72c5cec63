#pragma once

#include <QWidget>

class QLabel;
class SecretTextView;

// A suggested passphrase shown once, in a secret view that holds the only copy we keep, with
// the advice to write it down away from the sheet. Hidden while it holds nothing.
//
//   suggestion->show(generatePassphrase());   // the caller fills the fields with its own copy
//   ...
//   suggestion->wipe();                       // when the fields change or empty
class PassphraseSuggestion : public QWidget {
    Q_OBJECT
public:
    explicit PassphraseSuggestion(QWidget* parent = nullptr);

    void show(QString&& passphrase);
    void wipe();
    bool isEmpty() const;
    // Whether `text` is the passphrase shown, compared without making a copy.
    bool shows(const QString& text) const;

private:
    void retranslate();

    SecretTextView* view_;
    QLabel* note_;
};
