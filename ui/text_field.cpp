/*
 * Wraps a one-line or a multi-line Qt editor with a label above it and an error line below.
 * Exactly one of `line_` and `area_` is set by the constructor, and later calls branch on which
 * one is null. Edits, typed or set by code, arrive in onEdited(), which re-runs the validator once
 * `submitted_` is true and then passes the text on. Messages go through showError(), whose
 * "invalid" property refreshColors() turns into a border.
 */
#include "ui/text_field.h"

#include "lock/auto_lock.h"
#include "lock/wipe.h"
#include "ui/appearance.h"
#include "ui/field_editors.h"
#include "ui/fonts.h"
#include "ui/palette.h"
#include "ui/theme_state.h"
#include "ui/widgets.h"

#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextDocument>
#include <QVBoxLayout>

TextField::TextField(Lines lines, QWidget* parent)
    : QWidget(parent)
    , label_(makeLabel(QString(), textFont(11, QFont::Bold), this))
    , error_(makeLabel(QString(), textFont(12), this)) {
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(6);
    QFont labelFont = label_->font();
    labelFont.setLetterSpacing(QFont::AbsoluteSpacing, 0.8);
    label_->setFont(labelFont);
    column->addWidget(label_);
    if (lines == Lines::One) {
        line_ = new FieldLineEdit(this);
        line_->setFont(textFont(14));
        connect(line_, &QLineEdit::textChanged, this, &TextField::onEdited);
        connect(line_, &QLineEdit::returnPressed, this, &TextField::returnPressed);
    } else {
        area_ = new FieldTextEdit(this);
        area_->setFont(textFont(14));
        area_->setTabChangesFocus(true);
        connect(area_, &QPlainTextEdit::textChanged, this, &TextField::onEdited);
        // Comes after setFont, because the height is computed from the font's metrics.
        setVisibleLines(4);
    }
    label_->setBuddy(editor());
    column->addWidget(editor());
    error_->setWordWrap(true);
    error_->hide();
    column->addWidget(error_);
    refreshColors();
    // Re-running the validator gets its message anew, but only after a submit; otherwise the
    // change would put an error under an untouched field.
    onAppearanceChanged(this, [this] {
        refreshColors();
        if (submitted_)
            validate();
    });
    // `secret_` is read when the lock happens, so setSecret may be called long after construction.
    connect(&lockedNotifier(), &ObservableBool::changed, this, [this](bool locked) {
        if (locked && secret_)
            clear();
    });
}

QWidget* TextField::editor() const {
    return line_ ? static_cast<QWidget*>(line_) : area_;
}

void TextField::setLabel(const QString& label) {
    label_->setText(label);
    editor()->setAccessibleName(label);
}

void TextField::setHint(const QString& hint) {
    if (line_)
        line_->setPlaceholderText(hint);
    else
        area_->setPlaceholderText(hint);
}

void TextField::setValidator(Validator validator) {
    validator_ = std::move(validator);
    if (submitted_)
        validate();
}

void TextField::setVisibleLines(int lines) {
    if (!area_)
        return;
    const QMargins margins = area_->contentsMargins();
    // The 10 is border plus padding on one side: 1 + 9 at rest, 2 + 8 with focus. With a line
    // spacing of 20, no contents margins and a document margin of 4, four lines give 80 + 20 + 8 =
    // 108.
    const int padding = 2 * 10 + margins.top() + margins.bottom() +
                        2 * static_cast<int>(area_->document()->documentMargin());
    area_->setFixedHeight(area_->fontMetrics().lineSpacing() * lines + padding);
}

// Call it before setText: a one-line field copies the text into a buffer of its own only while
// `secret_` is set.
void TextField::setSecret(bool secret) {
    secret_ = secret;
    if (line_)
        static_cast<FieldLineEdit*>(line_)->setSecret(secret);
    else
        static_cast<FieldTextEdit*>(area_)->setSecret(secret);
}

void TextField::setMaxLength(int characters) {
    maxLength_ = characters;
    if (line_)
        line_->setMaxLength(characters);
    else
        static_cast<FieldTextEdit*>(area_)->setMaxLength(characters);
}

QString TextField::text() const {
    return line_ ? line_->text() : area_->toPlainText();
}

void TextField::setText(const QString& text) {
    if (line_) {
        // A secret line owns its buffer, so that clear() overwrites nobody else's text.
        line_->setText(secret_ ? unsharedCopy(text) : text);
    } else if (maxLength_ >= 0 && text.size() > maxLength_) {
        // With a limit of 5, "abcdefg" is cut to "abcde". The cut piece is a separate copy, so it
        // is wiped once the editor has taken it.
        QString kept = text.left(maxLength_);
        area_->setPlainText(kept);
        wipe(kept);
    } else {
        area_->setPlainText(text);
    }
}

// Without a validator every text is valid.
bool TextField::validate() {
    submitted_ = true;
    const QString message = validator_ ? validator_(text()) : QString();
    showError(message);
    return message.isEmpty();
}

QString TextField::error() const {
    // isHidden() rather than isVisible(), which would also be false while the whole screen is
    // hidden.
    return error_->isHidden() ? QString() : error_->text();
}

void TextField::clear() {
    // A secret line's text is overwritten where it lies first: the editor frees it unwiped. Its
    // buffer is its own (setText copies, typing grows it), so no other holder's text goes with it.
    if (secret_ && line_)
        wipeShared(line_->text());
    // setText and setPlainText start a fresh undo history, so the old text cannot be undone
    // back into the field.
    if (line_) {
        line_->setText(QString());
    } else {
        area_->setPlainText(QString());
        area_->document()->clearUndoRedoStacks();
    }
    // Must follow the emptying above: that reaches onEdited(), which may validate the empty text
    // and show a message again.
    submitted_ = false;
    showError(QString());
}

void TextField::onEdited() {
    if (submitted_)
        validate();
    // Emitted after validation, so a listener that calls error() gets the message for this text.
    Q_EMIT textChanged(text());
}

void TextField::showError(const QString& message) {
    error_->setText(message);
    error_->setVisible(!message.isEmpty());
    editor()->setAccessibleDescription(message);
    // Set before refreshColors(), which reads it.
    editor()->setProperty("invalid", !message.isEmpty());
    refreshColors();
}

void TextField::refreshColors() {
    const Palette& palette = activePalette();
    setTextColor(label_, palette.mutedText);
    setTextColor(error_, palette.error);
    const QString type = QString::fromLatin1(editor()->metaObject()->className());
    // An empty sheet hands the border back to the application's sheet.
    editor()->setStyleSheet(
        editor()->property("invalid").toBool()
            ? QStringLiteral("%1 { border: 1px solid %2; padding: 9px 12px; } %1:focus { border: "
                             "2px solid %2; padding: 8px 11px; }")
                  .arg(type, cssColor(palette.error))
            : QString());
}
