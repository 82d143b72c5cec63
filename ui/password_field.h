#pragma once

#include "ui/text_field.h"

class QToolButton;

// A one-line text field whose characters are hidden, with an eye button at its right end that
// shows or hides them (Tab reaches the button; Space or Return presses it).
//
//   auto* password = new PasswordField(this);
//   password->setLabel(translate("encrypt_label_pass"));
//   password->setValidator(...);
//   ...
//   ~Screen() or when the screen closes: password->clear();
//
// clear() empties the field and its undo history, and hides the characters again.
class PasswordField : public TextField {
    Q_OBJECT
public:
    explicit PasswordField(QWidget* parent = nullptr);

    bool isRevealed() const { return revealed_; }
    void setRevealed(bool revealed);

    void clear() override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void refreshEye();
    void placeEye();

    QToolButton* eye_;
    bool revealed_ = false;
};
