/*
 * Ties one callback to the language, dark mode and pro theme notifiers. `context` is the receiver,
 * so Qt drops the connections when it is destroyed. The callback does not run at once; callers set
 * their first state themselves.
 */
#include "ui/appearance.h"

#include "ui/theme_state.h"
#include "i18n/translate.h"

void onAppearanceChanged(QObject* context, std::function<void()> apply) {
    QObject::connect(&languageNotifier(), &ObservableString::changed, context,
                     [apply] { apply(); });
    QObject::connect(&darkModeNotifier(), &ObservableBool::changed, context, [apply] { apply(); });
    QObject::connect(&proThemeNotifier(), &ObservableBool::changed, context, [apply] { apply(); });
}
