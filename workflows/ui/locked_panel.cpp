/*
 * Builds the sign, title, message and hint once, with empty texts, and leaves wording and colours
 * to refresh. That runs at the end of the constructor and again on each appearance change, so the
 * panel needs no call from its owner beyond showing or hiding it.
 */
#include "workflows/ui/locked_panel.h"

#include "i18n/translate.h"
#include "ui/appearance.h"
#include "ui/fonts.h"
#include "ui/icons.h"
#include "ui/notice_box.h"
#include "ui/palette.h"
#include "ui/theme_state.h"
#include "ui/widgets.h"

#include <QLabel>
#include <QVBoxLayout>

namespace {
// refresh halves this for the corner radius: 72 gives 36px, which turns the square label into a
// circle.
constexpr int signSize = 72;
} // namespace

LockedPanel::LockedPanel(QWidget* parent)
    : QWidget(parent)
    , sign_(makeIconLabel(icons::block, 36, this))
    , title_(makeLabel(QString(), textFont(18, QFont::Bold), this))
    , message_(makeLabel(QString(), textFont(13), this))
    , hint_(new NoticeBox(icons::settings, Tone::Info, this)) {
    setObjectName(QStringLiteral("lockedPanel"));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 12, 0, 0);
    column->setSpacing(12);
    sign_->setFixedSize(signSize, signSize);
    column->addWidget(sign_, 0, Qt::AlignHCenter);
    title_->setAlignment(Qt::AlignCenter);
    column->addWidget(title_);
    message_->setAlignment(Qt::AlignCenter);
    message_->setWordWrap(true);
    column->addWidget(message_);
    hint_->setObjectName(QStringLiteral("lockedHint"));
    column->addWidget(hint_);
    refresh();
    onAppearanceChanged(this, [this] { refresh(); });
}

void LockedPanel::refresh() {
    const Palette& palette = activePalette();
    // The first arg call fills %1 and %2 with the two colours, the second puts the radius into %3.
    sign_->setStyleSheet(QStringLiteral("color: %1; background: %2; border-radius: %3px;")
                             .arg(cssColor(palette.error), cssColor(withAlpha(palette.error, 0.12)))
                             .arg(signSize / 2));
    title_->setText(translate(QStringLiteral("decrypt_locked_title")));
    setTextColor(title_, palette.text);
    message_->setText(translate(QStringLiteral("decrypt_locked_msg")));
    setTextColor(message_, palette.mutedText);
    hint_->setText(translate(QStringLiteral("decrypt_locked_hint")));
    // Read back from the title, so this has to follow the title's setText.
    setAccessibleName(title_->text());
}
