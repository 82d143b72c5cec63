#include "app/app_root.h"

#include "app/theme_state.h"
#include "app/ui/appearance.h"
#include "app/ui/palette.h"
#include "app/ui/screen_stack.h"
#include "app/ui/style_sheet.h"
#include "lock/ui/activity_listener.h"
#include "lock/ui/lock_gate.h"

#include <QVBoxLayout>

AppRoot::AppRoot(StartupScreens due, QWidget* parent)
    : QWidget(parent)
    , stack_(new ScreenStack(new RootSwitch(due))) {
    setObjectName(QStringLiteral("appRoot"));
    setAutoFillBackground(true);
    new ActivityListener(this);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(new LockGate(stack_, this));
    applyAppearance();
    onAppearanceChanged(this, [this] { applyAppearance(); });
}

void AppRoot::applyAppearance() {
    const Palette& palette = activePalette();
    applyPalette(palette);
    QPalette own = this->palette();
    own.setColor(QPalette::Window, palette.pageBackground);
    setPalette(own);
}
