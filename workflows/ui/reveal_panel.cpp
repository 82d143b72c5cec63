/*
 * Shows a decrypted phrase with its fingerprint and a countdown, and reports the wish to copy or
 * close through signals instead of acting on it. The phrase is kept in the SecretTextView; the
 * panel itself stores only the word count and the seconds left. The owner calls reveal(), then
 * setSecondsLeft() as time passes, and clear() at the end, since no timer runs here. Labels are
 * rebuilt by refresh() from those two numbers and the current language and palette.
 */
#include "workflows/ui/reveal_panel.h"

#include "i18n/translate.h"
#include "ui/appearance.h"
#include "ui/buttons.h"
#include "ui/fonts.h"
#include "ui/glyph_icon.h"
#include "ui/icons.h"
#include "ui/notice_box.h"
#include "ui/palette.h"
#include "ui/secret_text_view.h"
#include "ui/theme_state.h"
#include "ui/widgets.h"
#include "vault/mnemonic.h"
#include "workflows/ui/fingerprint_line.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

RevealPanel::RevealPanel(QWidget* parent)
    : QWidget(parent)
    , success_(new NoticeBox(icons::checkCircle, Tone::Success, this))
    , seedLabel_(makeLabel(QString(), textFont(11, QFont::Bold), this))
    , mnemonic_(new SecretTextView(textFont(15), this))
    , fingerprint_(new FingerprintLine({}, this))
    , copy_(makeButton(QString(), ButtonRole::Outline, this))
    , close_(makeButton(QString(), ButtonRole::Outline, this))
    , timer_(new NoticeBox(icons::timer, Tone::Warning, this)) {
    setObjectName(QStringLiteral("revealPanel"));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(12);
    success_->setObjectName(QStringLiteral("revealSuccess"));
    column->addWidget(success_);
    column->addWidget(seedLabel_);
    mnemonic_->setObjectName(QStringLiteral("revealedMnemonic"));
    column->addWidget(mnemonic_);
    column->addWidget(fingerprint_);
    auto* buttons = new QHBoxLayout;
    buttons->setSpacing(12);
    copy_->setObjectName(QStringLiteral("copyMnemonic"));
    close_->setObjectName(QStringLiteral("closeReveal"));
    buttons->addWidget(copy_, 1);
    buttons->addWidget(close_, 1);
    column->addLayout(buttons);
    timer_->setObjectName(QStringLiteral("revealTimer"));
    column->addWidget(timer_);
    // The clicks are passed on as the panel's own signals, so whoever is connected does the
    // copying, and hiding the phrase is up to them as well.
    connect(copy_, &QPushButton::clicked, this, &RevealPanel::copyRequested);
    connect(close_, &QPushButton::clicked, this, &RevealPanel::closeRequested);
    refresh();
    onAppearanceChanged(this, [this] { refresh(); });
}

void RevealPanel::reveal(QString&& mnemonic, int secondsLeft) {
    // The count and the fingerprint have to be taken first: the move into take() gives the string
    // away, and afterwards there would be no words left to read.
    wordCount_ = countWords(mnemonic);
    fingerprint_->setPhrase(mnemonic);
    mnemonic_->take(std::move(mnemonic));
    secondsLeft_ = secondsLeft;
    refresh();
}

void RevealPanel::setSecondsLeft(int secondsLeft) {
    // Does not count down or hide anything at zero; it only displays the number it is given.
    secondsLeft_ = secondsLeft;
    refresh();
}

void RevealPanel::clear() {
    mnemonic_->wipeText();
    // The fingerprint is derived from the phrase, so it is reset together with it, as is the word
    // count.
    fingerprint_->setPhrase(QString());
    wordCount_ = 0;
}

bool RevealPanel::isRevealed() const {
    // Derived from the text view, so there is no separate flag that could disagree with what is
    // displayed.
    return !mnemonic_->isEmpty();
}

const QString& RevealPanel::mnemonic() const {
    // Passed on by reference so that no further string with the phrase arises here. What it refers
    // to changes with the next reveal() or clear().
    return mnemonic_->secret();
}

QString RevealPanel::timerText() const {
    return timer_->text();
}

void RevealPanel::refresh() {
    const Palette& palette = activePalette();
    success_->setText(translate(QStringLiteral("decrypt_success")));
    seedLabel_->setText(translate(QStringLiteral("decrypt_seed_label")));
    setTextColor(seedLabel_, palette.mutedText);
    // What a screen reader says names the phrase without reading it: a name or description that
    // held the words would be one more copy of them, and speech is heard around.
    mnemonic_->setAccessibleName(seedLabel_->text());
    // For a phrase of 24 words, n is "24": the description tells the length only.
    mnemonic_->setAccessibleDescription(translate(
        QStringLiteral("decrypt_seed_a11y"), {{QStringLiteral("n"), QString::number(wordCount_)}}));
    copy_->setText(translate(QStringLiteral("decrypt_copy")));
    copy_->setIcon(glyphIcon(icons::contentCopy, palette.text, 18));
    close_->setText(translate(QStringLiteral("decrypt_close")));
    close_->setIcon(glyphIcon(icons::close, palette.text, 18));
    // With 45 seconds left, the translated warning is followed by " (45s)". timerText() returns
    // this whole line.
    timer_->setText(translate(QStringLiteral("decrypt_timer_warn")) + QStringLiteral(" (") +
                    QString::number(secondsLeft_) + QStringLiteral("s)"));
}
