#pragma once

#include <QWidget>

#include <functional>

class QLabel;
class QLineEdit;
class QPlainTextEdit;

// A text field with a small bold label above it, a hint inside it while it is empty, and a
// validator message under it.
//
//   auto* seed = new TextField(TextField::Lines::Many, this);
//   seed->setLabel(translate("encrypt_label_seed"));
//   seed->setHint(translate("encrypt_hint_seed"));
//   seed->setValidator([](const QString& text) { return validateSeedField(text); });
//   ...
//   void Screen::submit() { if (!seed->validate()) return; ... }
//
// The validator returns the translated message, or an empty string when the text is valid. Its
// message shows only once validate() was called (the screen's submit); from then on it follows
// each edit, until clear(). Label and hint are the owner's texts: set them again on a language
// change (the message is re-evaluated by itself). Colours follow the palette in force. Tab moves
// on from both variants; in the multi-line one Return starts a new line.
//
// A field that holds a mnemonic or a password is made secret:
//
//   seed->setSecret(true);
//
// Its text then never goes to the primary selection (X11's select-to-copy), a drag carries
// nothing, and copy and cut, by key or from the context menu, go to the secret clipboard
// (marked secret, emptied a minute later, at the lock and at quit). It also empties itself when
// the application locks.
class TextField : public QWidget {
    Q_OBJECT
public:
    enum class Lines { One, Many };
    using Validator = std::function<QString(const QString& text)>;

    explicit TextField(Lines lines = Lines::One, QWidget* parent = nullptr);

    void setLabel(const QString& label);
    void setHint(const QString& hint);
    void setValidator(Validator validator);
    // Height of the multi-line editor, in lines of text (4 unless set).
    void setVisibleLines(int lines);
    void setSecret(bool secret);
    bool isSecret() const { return secret_; }
    // The most characters the field holds: typing beyond it does nothing, and a paste, a drop or
    // setText keeps the beginning of what it brings. None unless set.
    void setMaxLength(int characters);

    QString text() const;
    void setText(const QString& text);

    // Shows the validator's message (nothing when valid) and answers whether the text is valid.
    bool validate();
    // The message shown under the field; empty when none is shown.
    QString error() const;

    // Empties the field, its undo history included, and hides the message until the next
    // validate(). Call it when the screen of a sensitive field closes.
    virtual void clear();

    // The editor, for what the field does not offer itself: one of them is null.
    QLineEdit* lineEdit() const { return line_; }
    QPlainTextEdit* textEdit() const { return area_; }
    QWidget* editor() const;

Q_SIGNALS:
    void textChanged(const QString& text);
    // Return pressed in a one-line field.
    void returnPressed();

private:
    void showError(const QString& message);
    void refreshColors();
    void onEdited();

    QLabel* label_;
    QLineEdit* line_ = nullptr;
    QPlainTextEdit* area_ = nullptr;
    QLabel* error_;
    Validator validator_;
    bool submitted_ = false;
    bool secret_ = false;
    int maxLength_ = -1;
};
