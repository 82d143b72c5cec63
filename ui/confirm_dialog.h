#pragma once

#include "ui/buttons.h"
#include "ui/tone.h"

#include <QDialog>
#include <QPointer>

#include <functional>

class QCheckBox;
class QPushButton;
class QVBoxLayout;

// What a confirmation dialog shows. Texts are already translated.
struct ConfirmRequest {
    char16_t icon = 0; // Material icon in the head box; 0 for none
    Tone iconTone = Tone::Info;
    QString title;
    QString message;
    // The text of an "I understand…" checkbox row; the confirm button stays disabled (drawn at
    // 35 % opacity) until it is ticked. Empty: no row.
    QString understandText;
    QString cancelText; // empty: only the confirm button (a notice such as "Got it")
    QString confirmText;
    ButtonRole confirmRole = ButtonRole::Accent;
    // A yes keeps the dialog open, its buttons disabled, until the owner calls finish(): for a
    // confirm whose work must end before the dialog goes.
    bool holdOnConfirm = false;
};

// The one modal dialog of the application: an icon, a title, a message, an optional
// "I understand…" row, then cancel and confirm buttons.
//
//   ConfirmRequest request;
//   request.icon = icons::deleteForever;
//   request.iconTone = Tone::Error;
//   request.title = translate("detail_delete_title");
//   request.message = translate("detail_delete_msg", {{"label", label}});
//   request.understandText = translate("detail_delete_understand");
//   request.cancelText = translate("detail_cancel");
//   request.confirmText = translate("detail_delete_btn");
//   request.confirmRole = ButtonRole::Red;
//   askConfirmation(this, request, [this](bool yes) { if (yes) deleteIt(); });
//
// The answer comes exactly once: yes from the confirm button; no from cancel, Escape, the
// window's close button or a click outside the dialog (on the dimmed window behind it). The
// dialog never blocks in exec(): askConfirmation shows it and returns. It belongs to the widget
// that asked, so it goes with that screen, and then no answer comes.
class ConfirmDialog : public QDialog {
    Q_OBJECT
public:
    ConfirmDialog(const ConfirmRequest& request, QWidget* parent);
    ~ConfirmDialog() override;

    const ConfirmRequest& request() const { return request_; }
    bool isUnderstood() const;
    void setUnderstood(bool understood);
    QPushButton* confirmButton() const { return confirm_; }
    QPushButton* cancelButton() const { return cancel_; }    // null without cancelText
    QCheckBox* understandBox() const { return understand_; } // null without understandText

    // Closes a dialog held open after its yes (holdOnConfirm); no second answer comes.
    void finish();

    void done(int result) override;

Q_SIGNALS:
    void answered(bool yes);

protected:
    void showEvent(QShowEvent* event) override;

private:
    void addTexts(QVBoxLayout* column);
    void addUnderstandRow(QVBoxLayout* column);
    void addButtons(QVBoxLayout* column);
    void confirm();
    void removeScrim();
    void refresh();

    ConfirmRequest request_;
    QPushButton* confirm_ = nullptr;
    QPushButton* cancel_ = nullptr;
    QCheckBox* understand_ = nullptr;
    QPointer<QWidget> scrim_; // a child of the window behind, which may go first
    bool answered_ = false;
};

// Shows the dialog over the window of `parent` and returns it; `answer` gets the answer on the
// thread of `parent` while `parent` lives. Nothing is shown (null is returned and no answer
// comes) when `parent` is not shown.
ConfirmDialog* askConfirmation(QWidget* parent, const ConfirmRequest& request,
                               std::function<void(bool yes)> answer);

// For tests: from now on every dialog that askConfirmation shows is answered by `answerer`
// (yes: the row is ticked and confirm pressed; no: cancelled) as soon as the event loop runs,
// and each request is passed to it. An empty function lets a person answer again.
void setDialogAnswerer(std::function<bool(const ConfirmRequest&)> answerer);
