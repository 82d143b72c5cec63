#include "app/app_root.h"

#include "app/app_navigator.h"
#include "i18n/translate.h"
#include "lock/auto_lock.h"
#include "lock/ui/activity_listener.h"
#include "lock/ui/lock_gate.h"
#include "settings/damaged_preferences.h"
#include "ui/appearance.h"
#include "ui/floating_message.h"
#include "ui/palette.h"
#include "ui/screen_stack.h"
#include "ui/style_sheet.h"
#include "ui/theme_state.h"

#include <QShortcut>
#include <QVBoxLayout>

AppRoot::AppRoot(StartupScreens due, QWidget* parent)
    : QWidget(parent) {
    setObjectName(QStringLiteral("appRoot"));
    setAutoFillBackground(true);
    // The application style goes first, here and on every change: replacing the style sheet
    // re-polishes every widget, and the screens set their own colours after that.
    applyAppearance();
    onAppearanceChanged(this, [this] { applyAppearance(); });
    new ActivityListener(this);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    auto* gate = new LockGate(this);
    layout->addWidget(gate);
    auto* rootSwitch = new RootSwitch(due);
    stack_ = new ScreenStack(rootSwitch, gate);
    navigator_ = std::make_unique<AppNavigator>(*stack_);
    // Made inside the window's tree, and before the gate follows the lock: the work the first
    // screen puts off until the window is open must come before the gate's picture of the app.
    rootSwitch->showDueScreen();
    gate->guard(stack_);
    // On the guarded stack: anywhere in the app, and never while locked (the gate disables it).
    auto* lock = new QShortcut(QKeySequence(Qt::ControlModifier | Qt::Key_L), stack_);
    connect(lock, &QShortcut::activated, this, [] { lockNow(); });
}

AppRoot::~AppRoot() = default;

void AppRoot::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    if (shownOnce_)
        return;
    shownOnce_ = true;
    if (!damagedPreferencesKeptAs().isEmpty())
        showFloatingMessage(this, MessageKind::Warning,
                            translate(QStringLiteral("settings_prefs_damaged")),
                            std::chrono::seconds(5));
}

void AppRoot::applyAppearance() {
    const Palette& palette = activePalette();
    applyPalette(palette);
    QPalette own = this->palette();
    own.setColor(QPalette::Window, palette.pageBackground);
    setPalette(own);
}
