#include "ui/top_bar.h"

#include "ui/theme_state.h"
#include "ui/appearance.h"
#include "ui/fonts.h"
#include "ui/icons.h"
#include "ui/palette.h"
#include "ui/widgets.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QToolButton>

TopBar::TopBar(const QString& title, QWidget* parent)
    : QWidget(parent)
    , row_(new QHBoxLayout(this))
    , title_(new QLabel(title, this)) {
    setObjectName(QStringLiteral("topBar"));
    QFont font = textFont(18, QFont::Bold);
    font.setLetterSpacing(QFont::AbsoluteSpacing, -0.5);
    title_->setFont(font);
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
    auto* back = new QToolButton(this);
    back->setObjectName(QStringLiteral("topBarBack"));
    back->setText(icons::text(icons::arrowBack));
    back->setFont(iconFont(22));
    back->setAutoRaise(true);
    back->setCursor(Qt::PointingHandCursor);
    connect(back, &QToolButton::clicked, this, [onBack = std::move(onBack)] { onBack(); });
    row_->insertWidget(0, back);
}

void TopBar::addAction(QWidget* action) {
    row_->addWidget(action);
}
