/*
 * Builds the rail's widgets once, then changes their texts, visibility and widths as the state
 * around them changes. The window's width and the pointer each set a flag and call follow(), which
 * takes the shape from isExpanded(). Clicks leave as signals, and this class marks a tab as
 * selected in selectTab() alone. Texts and label colours are set in retranslate(), at construction
 * and again through onAppearanceChanged(). The content widget sits in the rail without a layout,
 * so the two can differ in width while the rail animates.
 */
#include "app/side_rail.h"

#include "app/logo_mark.h"
#include "app/rail_action.h"
#include "app/rail_tab.h"
#include "app/shell_tabs.h"
#include "i18n/translate.h"
#include "lock/pin_presence.h"
#include "ui/appearance.h"
#include "ui/fonts.h"
#include "ui/palette.h"
#include "ui/section_label.h"
#include "ui/theme_state.h"
#include "ui/widgets.h"

#include <QEasingCurve>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QVBoxLayout>

namespace {
constexpr int animationMs = 220;
constexpr int logoSize = 34;
// The logo sits centred in the collapsed rail; the other left edges follow the entries' icons.
constexpr int logoLeft = (SideRail::collapsedWidth - logoSize) / 2;
constexpr int entryMargin = 10;
constexpr int textLeft = entryMargin + 12;

// Handed to RailAction as a function, not a colour, so that a call made after a theme change gives
// the new accent.
QColor accentTint() {
    return activePalette().accent;
}
QColor successTint() {
    return fixedColors::successGreen;
}
QLabel* makeSectionLabel(const QString& name, QWidget* parent) {
    auto* label = new SectionLabel(QString(), parent);
    label->setObjectName(name);
    // The column already insets by entryMargin, so only the remainder is added: 22 - 10 = 12.
    label->setContentsMargins(textLeft - entryMargin, 0, 0, 4);
    return label;
}
} // namespace

SideRail::SideRail(QWidget* parent)
    : QWidget(parent)
    , widthAnimation_(new QVariantAnimation(this)) {
    setObjectName(QStringLiteral("sideRail"));
    widthAnimation_->setObjectName(QStringLiteral("railWidthAnimation"));
    widthAnimation_->setDuration(animationMs);
    widthAnimation_->setEasingCurve(QEasingCurve::OutCubic);
    // A fixed width sets both minimum and maximum, so a layout around the rail has to follow each
    // step.
    connect(widthAnimation_, &QVariantAnimation::valueChanged, this,
            [this](const QVariant& value) { setFixedWidth(value.toInt()); });
    // Must come first: retranslate() and follow() use the widgets made here without a null check,
    // and resizeEvent() uses content_.
    content_ = buildContent();
    setFixedWidth(collapsedWidth);
    retranslate();
    follow();
    onAppearanceChanged(this, [this] {
        retranslate();
        update();
    });
}

QWidget* SideRail::buildContent() {
    auto* content = new QWidget(this);
    content->setObjectName(QStringLiteral("railContent"));
    auto* column = new QVBoxLayout(content);
    column->setContentsMargins(entryMargin, 22, entryMargin, 16);
    column->setSpacing(4);

    auto* header = new QHBoxLayout;
    // The logo's left edge is (72 - 34) / 2 = 19; the column's margin gives 10 of it and this one
    // the other 9.
    header->setContentsMargins(logoLeft - entryMargin, 0, 0, 0);
    header->setSpacing(10);
    header->addWidget(new LogoMark(logoSize, content));
    name_ = makeLabel(QStringLiteral("Quillmark"), textFont(17, QFont::Bold), content);
    name_->setObjectName(QStringLiteral("railName"));
    header->addWidget(name_, 1);
    column->addLayout(header);

    version_ = makeLabel(QString(), textFont(11), content);
    version_->setObjectName(QStringLiteral("railVersion"));
    version_->setContentsMargins(logoLeft - entryMargin, 2, 0, 0);
    column->addWidget(version_);
    column->addSpacing(18);

    navigationLabel_ = makeSectionLabel(QStringLiteral("railSectionNavigation"), content);
    column->addWidget(navigationLabel_);
    for (int i = 0; i < static_cast<int>(shellTabs.size()); ++i) {
        const ShellTab& tab = shellTabs[static_cast<size_t>(i)];
        auto* entry = new RailTab(tab.icon, QString::fromLatin1(tab.shortcutLabel), content);
        entry->setObjectName(QStringLiteral("railTab%1").arg(i));
        // Captures i by value, because the connection outlives the loop; the emitted index is the
        // position in shellTabs.
        connect(entry, &RailTab::clicked, this, [this, i] { Q_EMIT tabClicked(i); });
        tabs_[static_cast<size_t>(i)] = entry;
        column->addWidget(entry);
    }
    column->addSpacing(18);

    actionsLabel_ = makeSectionLabel(QStringLiteral("railSectionActions"), content);
    column->addWidget(actionsLabel_);
    encrypt_ = new RailAction(icons::lock, QStringLiteral("Ctrl+E"), accentTint, content);
    encrypt_->setObjectName(QStringLiteral("railEncrypt"));
    connect(encrypt_, &RailAction::clicked, this, &SideRail::encryptClicked);
    decrypt_ = new RailAction(icons::lockOpen, QStringLiteral("Ctrl+D"), successTint, content);
    decrypt_->setObjectName(QStringLiteral("railDecrypt"));
    connect(decrypt_, &RailAction::clicked, this, &SideRail::decryptClicked);
    column->addWidget(encrypt_);
    column->addWidget(decrypt_);
    // Takes the spare height, which pushes the lock button to the bottom edge.
    column->addStretch();
    lock_ = new RailAction(icons::lockPerson, QStringLiteral("Ctrl+L"), accentTint, content);
    lock_->setObjectName(QStringLiteral("railLock"));
    connect(lock_, &RailAction::clicked, this, &SideRail::lockClicked);
    column->addWidget(lock_);
    // Without a PIN the lock screen would let anyone through: no button then.
    lock_->setVisible(pinSetNotifier().value());
    // Follows later changes only; the line above applies the value that holds while the rail is
    // built.
    connect(&pinSetNotifier(), &ObservableBool::changed, lock_, &QWidget::setVisible);
    return content;
}

// Needs the widgets of buildContent(). The version line gets only its colour here, since its text
// comes from setVersionLine().
void SideRail::retranslate() {
    const Palette& palette = activePalette();
    for (size_t i = 0; i < tabs_.size(); ++i)
        tabs_[i]->setText(translate(QString::fromLatin1(shellTabs[i].labelKey)));
    encrypt_->setText(translate(QStringLiteral("home_action_encrypt")));
    decrypt_->setText(translate(QStringLiteral("home_action_decrypt")));
    lock_->setText(translate(QStringLiteral("nav_lock_now")));
    lock_->setToolTip(translate(QStringLiteral("nav_lock_now_tip")));
    navigationLabel_->setText(translate(QStringLiteral("nav_navigation")));
    actionsLabel_->setText(translate(QStringLiteral("nav_actions")));
    setTextColor(name_, palette.text);
    setTextColor(version_, palette.mutedText);
}

void SideRail::setWindowWidth(int width) {
    // Strictly greater: at 1200 the rail stays collapsed unless hovered, at 1201 it expands.
    windowWide_ = width > wideWindow;
    follow();
    // Set after follow(), so the first call jumps to its width and later ones animate.
    placed_ = true;
}

// An index outside 0 to 3 matches no tab and leaves all of them unselected.
void SideRail::selectTab(int index) {
    for (size_t i = 0; i < tabs_.size(); ++i)
        tabs_[i]->setSelected(static_cast<int>(i) == index);
}

void SideRail::setVersionLine(const QString& line) {
    version_->setText(line);
}

void SideRail::follow() {
    const bool expanded = isExpanded();
    for (QWidget* part :
         {static_cast<QWidget*>(name_), static_cast<QWidget*>(version_),
          static_cast<QWidget*>(navigationLabel_), static_cast<QWidget*>(actionsLabel_),
          static_cast<QWidget*>(encrypt_), static_cast<QWidget*>(decrypt_)})
        part->setVisible(expanded);
    for (RailTab* tab : tabs_)
        tab->setExpanded(expanded);
    // The lock button changes shape but not visibility here, because whether it shows depends on
    // the PIN alone.
    lock_->setExpanded(expanded);
    // The content takes its final width at once; the rail's own width reveals or hides it.
    const int target = expanded ? expandedWidth : collapsedWidth;
    content_->resize(target, height());
    if (!placed_) {
        // Until the window's width is known, and for that first width, nothing animates: the
        // rail opens in its final shape.
        setFixedWidth(target);
        return;
    }
    // A run already heading for this width goes on; restarting it at every window resize would
    // begin its 220 ms anew each time.
    if (widthAnimation_->endValue() == target &&
        widthAnimation_->state() == QAbstractAnimation::Running)
        return;
    widthAnimation_->stop();
    // Starts from the present width, so a reversal midway does not jump: leaving at 150 runs from
    // 150 to 72.
    widthAnimation_->setStartValue(width());
    widthAnimation_->setEndValue(target);
    widthAnimation_->start();
}

void SideRail::enterEvent(QEnterEvent* event) {
    // In a wide window the rail is expanded already, so the pointer changes the flag but not the
    // target width.
    hovered_ = true;
    follow();
    QWidget::enterEvent(event);
}

void SideRail::leaveEvent(QEvent* event) {
    hovered_ = false;
    follow();
    QWidget::leaveEvent(event);
}

void SideRail::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    // Runs at each animation step too, so it passes on the height only; follow() has already given
    // the content its final width.
    content_->resize(content_->width(), height());
}

void SideRail::paintEvent(QPaintEvent*) {
    const Palette& palette = activePalette();
    QPainter painter(this);
    painter.fillRect(rect(), palette.surface);
    // Painted after the surface, which would cover it; being tied to width(), the line moves with
    // the animated edge.
    painter.fillRect(QRect(width() - 1, 0, 1, height()), palette.border);
}
