#include "ui/top_bar.h"

#include "i18n/translate.h"
#include "ui/appearance.h"
#include "ui/fonts.h"
#include "ui/icon_button.h"
#include "ui/icons.h"
#include "ui/palette.h"
#include "ui/theme_state.h"
#include "ui/widgets.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QShortcut>

TopBar::TopBar(const QString& title, QWidget* parent)
    : QWidget(parent)
    , row_(new QHBoxLayout(this))
    , title_(new QLabel(title, this)) {
    setObjectName(QStringLiteral("topBar"));
    QFont font = textFont(18, QFont::Bold);
    font.setLetterSpacing(QFont::AbsoluteSpacing, -0.5);
    title_->setFont(font);
    title_->setTextFormat(Qt::PlainText); // a seed's label can be the title
    title_->setObjectName(QStringLiteral("topBarTitle"));
    row_->setContentsMargins(24, 16, 24, 12);
    row_->setSpacing(12);
    row_->addWidget(title_);
    row_->addStretch();
    const auto repaint = [this] { setTextColor(title_, activePalette().text); };
    repaint();
    onAppearanceChanged(this, repaint);
}

void TopBar::setTitle(const QString& title) {
    title_->setText(title);
}

void TopBar::setBackAction(std::function<void()> onBack) {
    auto* back = new IconButton(icons::arrowBack, this, 22);
    back->setObjectName(QStringLiteral("topBarBack"));
    // The tooltip is also the name a screen reader says for the arrow.
    const auto rename = [back] { back->setToolTip(translate(QStringLiteral("kit_back"))); };
    rename();
    onAppearanceChanged(back, rename);
    connect(back, &IconButton::clicked, this, [onBack = std::move(onBack)] { onBack(); });
    // Tied to the arrow: a screen below the top one is hidden, and the lock disables the app,
    // so the keys only ever leave the screen the user sees.
    for (const QKeySequence& keys :
         {QKeySequence(Qt::Key_Escape), QKeySequence(Qt::AltModifier | Qt::Key_Left)}) {
        auto* shortcut = new QShortcut(keys, back);
        connect(shortcut, &QShortcut::activated, back, &IconButton::click);
    }
    row_->insertWidget(0, back);
}

void TopBar::addAction(QWidget* action) {
    row_->addWidget(action);
}
