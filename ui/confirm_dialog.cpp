/*
 * Asks a yes or no question in a dialog laid over a dimmed window and reports the answer once,
 * through answered(). Closing by accept, reject or finish() passes through done(), which removes
 * the scrim and answers if nothing has yet. With holdOnConfirm, a yes is reported while the dialog
 * stays open with its controls disabled, until the owner calls finish(). askConfirmation() is the
 * way in, and an installed answerer can reply in the user's place.
 */
#include "ui/confirm_dialog.h"

#include "ui/appearance.h"
#include "ui/fonts.h"
#include "ui/icon_box.h"
#include "ui/icons.h"
#include "ui/palette.h"
#include "ui/theme_state.h"
#include "ui/widgets.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QVBoxLayout>

namespace {
constexpr int dialogWidth = 440;

// One function shared by the whole program and empty until setDialogAnswerer() fills it. Being a
// local static, it is created at first use.
std::function<bool(const ConfirmRequest&)>& dialogAnswerer() {
    static std::function<bool(const ConfirmRequest&)> answerer;
    return answerer;
}

// Dims the window behind the dialog and takes its clicks (a click there answers no), its keys
// and its shortcuts, so nothing behind the dialog acts while it is open. The focus goes back
// where it was when the dialog closes.
class Scrim : public QWidget {
public:
    // Remembers the window's focused widget before taking the focus itself at the end; the other
    // way round it would remember itself.
    Scrim(QWidget* window, ConfirmDialog* dialog)
        : QWidget(window)
        , dialog_(dialog)
        , previousFocus_(window->focusWidget()) {
        setObjectName(QStringLiteral("dialogScrim"));
        setFocusPolicy(Qt::StrongFocus);
        // Watches the window for resizes, so the scrim goes on covering all of it.
        window->installEventFilter(this);
        setGeometry(window->rect());
        raise();
        show();
        setFocus(Qt::OtherFocusReason);
    }

    // Later, not now: the scrim may be inside its own event handler.
    void release() {
        // The remembered widget may have been destroyed while the dialog was open; the QPointer is
        // null then and the focus is left alone.
        if (previousFocus_)
            previousFocus_->setFocus(Qt::OtherFocusReason);
        hide();
        deleteLater();
    }

protected:
    bool event(QEvent* event) override {
        if (event->type() == QEvent::ShortcutOverride) {
            event->accept(); // claims the key, so no shortcut of the window fires
            return true;
        }
        return QWidget::event(event);
    }
    void keyPressEvent(QKeyEvent* event) override {
        if (event->key() == Qt::Key_Escape)
            dialog_->reject();
        // Accepted whatever the key, so it does not pass on to the window, which is the scrim's
        // parent.
        event->accept();
    }
    void paintEvent(QPaintEvent*) override {
        QPainter(this).fillRect(rect(), withAlpha(Qt::black, 0.45));
    }
    void mousePressEvent(QMouseEvent* event) override {
        event->accept();
        dialog_->reject();
    }
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched == parent() && event->type() == QEvent::Resize)
            setGeometry(parentWidget()->rect());
        // The filter only watches; the window still handles its own events.
        return false;
    }

private:
    ConfirmDialog* dialog_;
    QPointer<QWidget> previousFocus_;
};

// A rounded box in the palette's colours, filled with the accent and a check mark when ticked.
class UnderstandBox : public QCheckBox {
public:
    using QCheckBox::QCheckBox;

    // Four pixels more than the box, to leave room for the focus ring.
    QSize sizeHint() const override { return {boxSize + 4, boxSize + 4}; }

protected:
    void paintEvent(QPaintEvent*) override {
        const Palette& palette = activePalette();
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        // The box runs from 2.5 to 19.5 in a widget of 22, and the focus ring, 2 further out, from
        // 0.5 to 21.5.
        const QRectF box(2.5, 2.5, boxSize - 1, boxSize - 1);
        if (hasFocus()) {
            painter.setPen(QPen(palette.accent, 2));
            painter.drawRoundedRect(box.adjusted(-2, -2, 2, 2), 7, 7);
        }
        painter.setPen(QPen(isChecked() ? palette.accent : palette.mutedText, 1.5));
        painter.setBrush(isChecked() ? palette.accent : palette.surface);
        painter.drawRoundedRect(box, 5, 5);
        if (isChecked()) {
            painter.setPen(fixedColors::onAccent);
            painter.setFont(iconFont(boxSize - 4));
            painter.drawText(box, Qt::AlignCenter, icons::text(icons::check));
        }
    }
    // A plain checkbox takes clicks where the style would draw its parts; this one is drawn by
    // hand, so its whole area counts.
    bool hitButton(const QPoint& pos) const override { return rect().contains(pos); }

private:
    static constexpr int boxSize = 18;
};

// The checkbox and its wrapped text; a click anywhere on the row ticks or unticks it.
class CheckRow : public QWidget {
public:
    CheckRow(QCheckBox* box, QLabel* text, QWidget* parent)
        : QWidget(parent)
        , box_(box) {
        auto* row = new QHBoxLayout(this);
        row->setContentsMargins(12, 10, 12, 10);
        row->setSpacing(10);
        row->addWidget(box, 0, Qt::AlignTop);
        row->addWidget(text, 1);
        setCursor(Qt::PointingHandCursor);
    }

protected:
    // Gets the clicks on the text and the margins. The box handles clicks on itself, so one click
    // does not toggle it twice.
    void mousePressEvent(QMouseEvent* event) override {
        if (box_->isEnabled())
            box_->toggle();
        event->accept();
    }

private:
    QCheckBox* box_;
};
} // namespace

ConfirmDialog::ConfirmDialog(const ConfirmRequest& request, QWidget* parent)
    : QDialog(parent)
    , request_(request) {
    setObjectName(QStringLiteral("confirmDialog"));
    setWindowTitle(request.title);
    setAccessibleName(request.title);
    // The dialog deletes itself once closed, so a pointer kept by the caller must not be used
    // after that.
    setAttribute(Qt::WA_DeleteOnClose);
    setFixedWidth(dialogWidth);

    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(28, 28, 28, 24);
    column->setSpacing(14);
    addTexts(column);
    if (!request.understandText.isEmpty())
        addUnderstandRow(column);
    column->addSpacing(6);
    // Sets confirm_, which refresh() uses without checking, so it must come before the first
    // refresh().
    addButtons(column);
    // The height the wrapped texts need at this width; the size hint alone overestimates it.
    setFixedHeight(heightForWidth(dialogWidth));

    // The settings that change the theme and the language lie behind this dialog, so its texts
    // cannot change while it is open; its colours still follow the palette.
    refresh();
    onAppearanceChanged(this, [this] { refresh(); });
}

// The object names given here are how refresh() finds the labels to colour them; change them in
// both places.
void ConfirmDialog::addTexts(QVBoxLayout* column) {
    if (request_.icon)
        column->addWidget(new IconBox(request_.icon, request_.iconTone, 48, this), 0,
                          Qt::AlignLeft);
    auto* title = makeLabel(request_.title, textFont(18, QFont::Bold), this);
    title->setObjectName(QStringLiteral("dialogTitle"));
    title->setWordWrap(true);
    auto* message = makeLabel(request_.message, textFont(14), this);
    message->setObjectName(QStringLiteral("dialogMessage"));
    message->setWordWrap(true);
    column->addWidget(title);
    column->addWidget(message);
}

// Runs only for a request with such a text. Otherwise understand_ stays null, which isUnderstood()
// takes as agreed.
void ConfirmDialog::addUnderstandRow(QVBoxLayout* column) {
    understand_ = new UnderstandBox(this);
    understand_->setFocusPolicy(Qt::StrongFocus);
    understand_->setObjectName(QStringLiteral("dialogUnderstand"));
    understand_->setAccessibleName(request_.understandText);
    auto* text = makeLabel(request_.understandText, textFont(13), this);
    text->setObjectName(QStringLiteral("dialogUnderstandText"));
    text->setWordWrap(true);
    text->setContentsMargins(0, 2, 0, 0); // centres the first line on the box
    text->setBuddy(understand_);
    auto* row = new CheckRow(understand_, text, this);
    row->setObjectName(QStringLiteral("dialogUnderstandRow"));
    column->addWidget(row);
    // Each tick or untick goes through refresh(), which enables or disables the confirm button to
    // match.
    connect(understand_, &QCheckBox::toggled, this, &ConfirmDialog::refresh);
}

void ConfirmDialog::addButtons(QVBoxLayout* column) {
    auto* buttons = new QHBoxLayout;
    buttons->setSpacing(10);
    buttons->addStretch();
    // An empty cancel text makes a dialog with a single button, and cancel_ stays null.
    if (!request_.cancelText.isEmpty()) {
        cancel_ = makeButton(request_.cancelText, ButtonRole::Outline, this);
        cancel_->setObjectName(QStringLiteral("dialogCancel"));
        connect(cancel_, &QPushButton::clicked, this, &QDialog::reject);
        buttons->addWidget(cancel_);
    }
    confirm_ = makeButton(request_.confirmText, request_.confirmRole, this);
    confirm_->setObjectName(QStringLiteral("dialogConfirm"));
    connect(confirm_, &QPushButton::clicked, this, &ConfirmDialog::confirm);
    buttons->addWidget(confirm_);
    column->addLayout(buttons);
}

// Covers a dialog destroyed without done(), for example along with its parent. No answer is
// emitted on this path.
ConfirmDialog::~ConfirmDialog() {
    // Gone with its screen: the focus has nowhere to go back to.
    if (scrim_) {
        scrim_->hide();
        scrim_->deleteLater();
    }
}

// Clears the pointer after the release, so a second call does nothing and a later show can put up
// a new scrim.
void ConfirmDialog::removeScrim() {
    if (scrim_)
        static_cast<Scrim*>(scrim_.data())->release();
    scrim_ = nullptr;
}

bool ConfirmDialog::isUnderstood() const {
    return !understand_ || understand_->isChecked();
}

void ConfirmDialog::setUnderstood(bool understood) {
    if (understand_)
        understand_->setChecked(understood);
}

void ConfirmDialog::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // Only one scrim at a time, even if the dialog is shown again. The focus then goes to cancel
    // when there is one, so a stray Enter answers no.
    if (!scrim_ && parentWidget())
        scrim_ = new Scrim(parentWidget()->window(), this);
    (cancel_ ? cancel_ : confirm_)->setFocus(Qt::OtherFocusReason);
}

void ConfirmDialog::confirm() {
    // Checks again although the button is disabled until the box is ticked, and ignores a second
    // yes after a held one.
    if (!isUnderstood() || answered_)
        return;
    if (!request_.holdOnConfirm) {
        accept();
        return;
    }
    // Set before the signal, because a handler may call finish() straight away and done() would
    // otherwise answer a second time.
    answered_ = true;
    // Cancel and the checkbox may be missing, hence the null check in the loop.
    for (QWidget* part : {static_cast<QWidget*>(confirm_), static_cast<QWidget*>(cancel_),
                          static_cast<QWidget*>(understand_)})
        if (part)
            part->setEnabled(false);
    Q_EMIT answered(true);
}

// For the owner of a held dialog, when its work is over. The answer has already been given, so
// this only closes.
void ConfirmDialog::finish() {
    done(Accepted);
}

void ConfirmDialog::done(int result) {
    // The scrim goes first, so the focus is back in the window before the owner's handler runs,
    // and the handler may move it on.
    removeScrim();
    // A dialog that was held has already said yes; closing it then, even by a reject, sends no
    // second answer.
    if (!answered_) {
        answered_ = true;
        Q_EMIT answered(result == Accepted);
    }
    QDialog::done(result);
}

void ConfirmDialog::refresh() {
    const Palette& palette = activePalette();
    // After the answer the button must stay disabled, or a palette change during held work would
    // make it live again.
    if (!answered_)
        confirm_->setEnabled(isUnderstood());
    setStyleSheet(
        QStringLiteral("ConfirmDialog { background: %1; }").arg(cssColor(palette.pageBackground)));
    setTextColor(findChild<QLabel*>(QStringLiteral("dialogTitle")), palette.text);
    setTextColor(findChild<QLabel*>(QStringLiteral("dialogMessage")), palette.mutedText);
    if (auto* row = findChild<QWidget*>(QStringLiteral("dialogUnderstandRow")))
        row->setStyleSheet(
            QStringLiteral("#dialogUnderstandRow { background: %1; border: 1px solid %2; "
                           "border-radius: 10px; } QLabel { color: %3; }")
                .arg(cssColor(palette.surface), cssColor(palette.border), cssColor(palette.text)));
}

// Returns at once, without waiting; the answer arrives later through the callback. The caller gets
// the open dialog, for instance to call finish() on it when holdOnConfirm is set.
ConfirmDialog* askConfirmation(QWidget* parent, const ConfirmRequest& request,
                               std::function<void(bool yes)> answer) {
    // No dialog over a missing or hidden parent: the result is null and `answer` is never called,
    // so callers must not count on it.
    if (!parent || !parent->isVisible())
        return nullptr;
    auto* dialog = new ConfirmDialog(request, parent);
    // The parent is the receiver, so the callback cannot run once the parent is destroyed.
    QObject::connect(dialog, &ConfirmDialog::answered, parent,
                     [answer = std::move(answer)](bool yes) { answer(yes); });
    dialog->show();
    dialog->raise();
    dialog->activateWindow();
    if (const auto& answerer = dialogAnswerer()) {
        // Queued, so the reply comes after this function has returned and the caller has its
        // pointer. It goes through the real button, with the box ticked first, since confirm()
        // would ignore it otherwise. If the dialog is destroyed before then, the call is dropped.
        QMetaObject::invokeMethod(
            dialog,
            [dialog, answerer] {
                if (answerer(dialog->request())) {
                    dialog->setUnderstood(true);
                    dialog->confirmButton()->click();
                } else {
                    dialog->reject();
                }
            },
            Qt::QueuedConnection);
    }
    return dialog;
}

// An empty function takes the answerer away again. Dialogs already waiting for their queued reply
// keep the copy they captured.
void setDialogAnswerer(std::function<bool(const ConfirmRequest&)> answerer) {
    dialogAnswerer() = std::move(answerer);
}
