#include "settings/ui/pin_dialog.h"

#include "i18n/translate.h"
#include "lock/wipe.h"
#include "ui/appearance.h"
#include "ui/fonts.h"
#include "ui/icon_box.h"
#include "ui/icon_button.h"
#include "ui/icons.h"
#include "ui/palette.h"
#include "ui/pin_dots.h"
#include "ui/pin_pad.h"
#include "ui/theme_state.h"
#include "ui/widgets.h"

#include <QGraphicsOpacityEffect>
#include <QHBoxLayout>
#include <QLabel>
#include <QPropertyAnimation>
#include <QVBoxLayout>

namespace {
constexpr int fadeMs = 200;
} // namespace

PinDialog::PinDialog(QWidget* parent)
    : QDialog(parent)
    , dots_(new PinDots(this))
    , pad_(new PinPad(this))
    , title_(makeLabel(QString(), textFont(16, QFont::Bold), this))
    , mismatch_(makeLabel(QString(), textFont(13), this))
    , close_(new IconButton(icons::close, this))
    , mismatchOpacity_(new QGraphicsOpacityEffect(mismatch_))
    , mismatchFade_(new QPropertyAnimation(mismatchOpacity_, "opacity", this)) {
    setObjectName(QStringLiteral("pinDialog"));
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowModality(Qt::WindowModal);
    setFixedWidth(380);
    title_->setObjectName(QStringLiteral("pinDialogTitle"));
    title_->setWordWrap(true);
    mismatch_->setObjectName(QStringLiteral("pinDialogMismatch"));
    mismatch_->setAlignment(Qt::AlignCenter);
    mismatch_->setGraphicsEffect(mismatchOpacity_);
    mismatchOpacity_->setOpacity(0);
    mismatchFade_->setDuration(fadeMs);
    close_->setObjectName(QStringLiteral("pinDialogClose"));
    connect(close_, &IconButton::clicked, this, &QDialog::reject);
    connect(pad_, &PinPad::digitPressed, this, &PinDialog::enterDigit);
    connect(pad_, &PinPad::backspacePressed, this, &PinDialog::eraseDigit);
    pad_->setCompact(true);

    auto* header = new QHBoxLayout;
    header->setSpacing(12);
    header->addWidget(new IconBox(icons::dialpad, Tone::Info, 40, this));
    header->addWidget(title_, 1);
    header->addWidget(close_, 0, Qt::AlignTop);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(24, 22, 24, 24);
    column->setSpacing(14);
    column->addLayout(header);
    column->addSpacing(8);
    column->addWidget(dots_, 0, Qt::AlignHCenter);
    column->addWidget(mismatch_);
    column->addWidget(pad_, 0, Qt::AlignHCenter);
    refresh();
    onAppearanceChanged(this, [this] { refresh(); });
}

PinDialog::~PinDialog() {
    forgetEntries();
}

void PinDialog::forgetEntries() {
    wipe(entry_);
    wipe(chosen_);
}

void PinDialog::setBusy(bool busy) {
    pad_->setEnabled(!busy);
}

void PinDialog::enterDigit(int digit) {
    if (entry_.size() >= PinDots::length)
        return;
    entry_.append(QChar(u'0' + digit));
    showMismatch(false);
    if (entry_.size() == PinDots::length)
        fourthDigit();
    refresh();
}

void PinDialog::eraseDigit() {
    entry_.chop(1);
    refresh();
}

void PinDialog::fourthDigit() {
    if (!confirming_) {
        chosen_ = entry_;
        wipe(entry_);
        confirming_ = true;
        return;
    }
    if (entry_ == chosen_) {
        Q_EMIT pinConfirmed(chosen_);
        return;
    }
    wipe(entry_);
    showMismatch(true);
}

void PinDialog::showMismatch(bool shown) {
    if (shown == mismatchShown_)
        return;
    mismatchShown_ = shown;
    mismatchFade_->stop();
    mismatchFade_->setStartValue(mismatchOpacity_->opacity());
    mismatchFade_->setEndValue(shown ? 1.0 : 0.0);
    mismatchFade_->start();
}

void PinDialog::refresh() {
    const Palette& palette = activePalette();
    const QString title = translate(confirming_ ? QStringLiteral("settings_pin_confirm")
                                                : QStringLiteral("settings_pin_choose"));
    title_->setText(title);
    setWindowTitle(title);
    setAccessibleName(title);
    mismatch_->setText(translate(QStringLiteral("settings_pin_mismatch")));
    close_->setToolTip(translate(QStringLiteral("settings_cancel"))); // also its accessible name
    setTextColor(title_, palette.text);
    setTextColor(mismatch_, fixedColors::errorRed);
    dots_->setState(static_cast<int>(entry_.size()), mismatchShown_);
    QPalette own = this->palette();
    own.setColor(QPalette::Window, palette.pageBackground);
    setPalette(own);
}
