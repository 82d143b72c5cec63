#include "app/navigation_shell.h"

#include "app/hosted_screens.h"
#include "app/shell_tabs.h"
#include "app/side_rail.h"
#include "browse/sheet_common.h"
#include "lock/auto_lock.h"
#include "ui/first_frame.h"
#include "ui/navigator.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QShortcut>
#include <QStackedWidget>

NavigationShell::NavigationShell(QWidget* parent)
    : QWidget(parent)
    , rail_(new SideRail(this))
    , pages_(new QStackedWidget(this)) {
    setObjectName(QStringLiteral("navigationShell"));
    // It holds the focus for the shortcuts until a control takes it, but is no Tab stop: a stop
    // there would say nothing.
    setFocusPolicy(Qt::ClickFocus);
    pages_->setObjectName(QStringLiteral("shellPages"));
    // A tab's screen is made when it is first needed; the window opens with the home tab only.
    for (int i = 0; i < static_cast<int>(shellTabs.size()); ++i)
        pages_->addWidget(new QWidget);
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(0);
    row->addWidget(rail_);
    row->addWidget(pages_, 1);

    connect(rail_, &SideRail::tabClicked, this, &NavigationShell::selectTab);
    connect(rail_, &SideRail::encryptClicked, this, [] { navigator().openEncrypt(); });
    connect(rail_, &SideRail::decryptClicked, this, [] { navigator().openDecrypt(); });
    connect(rail_, &SideRail::lockClicked, this, [] { lockNow(); });
    for (int i = 0; i < static_cast<int>(shellTabs.size()); ++i)
        addShortcut(Qt::Key_1 + i, [this, i] { selectTab(i); });
    addShortcut(Qt::Key_E, [] { navigator().openEncrypt(); });
    addShortcut(Qt::Key_D, [] { navigator().openDecrypt(); });

    rail_->setVersionLine(QStringLiteral("v") + appVersion());
    selectTab(shellTab::home);
    qApp->installEventFilter(this);
    runAfterFirstFrame(this, [this] {
        for (int i = 0; i < static_cast<int>(shellTabs.size()); ++i)
            ensureTabScreen(i);
    });
}

NavigationShell::~NavigationShell() {
    qApp->removeEventFilter(this);
}

bool NavigationShell::eventFilter(QObject* watched, QEvent* event) {
    // A text field would take Control+D or Control+E for its own editing; in the shell the
    // shortcuts win, wherever the focus is.
    if (event->type() != QEvent::ShortcutOverride || !watched->isWidgetType() || !isVisible() ||
        !isEnabled() || !isAncestorOf(static_cast<QWidget*>(watched)))
        return false;
    const QKeySequence pressed(static_cast<QKeyEvent*>(event)->keyCombination());
    if (!shortcuts_.contains(pressed))
        return false;
    event->ignore();
    return true;
}

void NavigationShell::addShortcut(int key, std::function<void()> action) {
    // Window-wide, but only while the shell is visible and enabled: a pushed screen hides it and
    // the lock disables it, so neither lets a shortcut through.
    auto* shortcut = new QShortcut(
        QKeySequence(QKeyCombination(Qt::ControlModifier, static_cast<Qt::Key>(key))), this);
    connect(shortcut, &QShortcut::activated, this, std::move(action));
}

int NavigationShell::currentTab() const {
    return pages_->currentIndex();
}

void NavigationShell::selectTab(int index) {
    ensureTabScreen(index);
    pages_->setCurrentIndex(index);
    rail_->selectTab(index);
}

QWidget* NavigationShell::tabScreen(int index) {
    ensureTabScreen(index);
    return pages_->widget(index);
}

void NavigationShell::ensureTabScreen(int index) {
    if (made_.contains(index))
        return;
    made_.insert(index);
    QWidget* placeholder = pages_->widget(index);
    pages_->insertWidget(index, makeTabScreen(index, pages_));
    pages_->removeWidget(placeholder);
    delete placeholder;
}

void NavigationShell::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    if (shown_)
        return;
    // The shortcuts work at once, without a click first.
    shown_ = true;
    setFocus();
}

void NavigationShell::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    rail_->setWindowWidth(window()->width());
}
