#include "workflows/ui/reveal_panel.h"

#include "i18n/translate.h"
#include "lock/wipe.h"
#include "ui/appearance.h"
#include "ui/buttons.h"
#include "ui/fonts.h"
#include "ui/glyph_icon.h"
#include "ui/icons.h"
#include "ui/notice_box.h"
#include "ui/palette.h"
#include "ui/theme_state.h"
#include "ui/widgets.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

RevealPanel::RevealPanel(QWidget* parent)
    : QWidget(parent)
    , success_(new NoticeBox(icons::checkCircle, Tone::Success, this))
    , seedLabel_(makeLabel(QString(), textFont(11, QFont::Bold), this))
    , mnemonic_(makeLabel(QString(), textFont(15), this))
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
    mnemonic_->setWordWrap(true);
    mnemonic_->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    mnemonic_->setFocusPolicy(Qt::StrongFocus);
    seedLabel_->setBuddy(mnemonic_);
    column->addWidget(mnemonic_);
    auto* buttons = new QHBoxLayout;
    buttons->setSpacing(12);
    copy_->setObjectName(QStringLiteral("copyMnemonic"));
    close_->setObjectName(QStringLiteral("closeReveal"));
    buttons->addWidget(copy_, 1);
    buttons->addWidget(close_, 1);
    column->addLayout(buttons);
    timer_->setObjectName(QStringLiteral("revealTimer"));
    column->addWidget(timer_);
    connect(copy_, &QPushButton::clicked, this, &RevealPanel::copyRequested);
    connect(close_, &QPushButton::clicked, this, &RevealPanel::closeRequested);
    refresh();
    onAppearanceChanged(this, [this] { refresh(); });
}

void RevealPanel::reveal(const QString& mnemonic, int secondsLeft) {
    mnemonic_->setText(mnemonic);
    secondsLeft_ = secondsLeft;
    refresh();
}

void RevealPanel::setSecondsLeft(int secondsLeft) {
    secondsLeft_ = secondsLeft;
    refresh();
}

void RevealPanel::clear() {
    // QLabel keeps its text in one string of its own; overwrite it before letting it go.
    QString text = mnemonic_->text();
    mnemonic_->clear();
    wipe(text);
}

QString RevealPanel::mnemonic() const {
    return mnemonic_->text();
}

QString RevealPanel::timerText() const {
    return timer_->text();
}

void RevealPanel::refresh() {
    const Palette& palette = activePalette();
    success_->setText(translate(QStringLiteral("decrypt_success")));
    seedLabel_->setText(translate(QStringLiteral("decrypt_seed_label")));
    setTextColor(seedLabel_, palette.mutedText);
    mnemonic_->setStyleSheet(
        QStringLiteral("color: %1; background: %2; border: 1px solid %3; border-radius: 12px; "
                       "padding: 14px;")
            .arg(cssColor(palette.text), cssColor(palette.surface), cssColor(palette.border)));
    copy_->setText(translate(QStringLiteral("decrypt_copy")));
    copy_->setIcon(glyphIcon(icons::contentCopy, palette.text, 18));
    close_->setText(translate(QStringLiteral("decrypt_close")));
    close_->setIcon(glyphIcon(icons::close, palette.text, 18));
    timer_->setText(translate(QStringLiteral("decrypt_timer_warn")) + QStringLiteral(" (") +
                    QString::number(secondsLeft_) + QStringLiteral("s)"));
}
