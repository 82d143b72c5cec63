#include "host/register_plugins.h"

#include "platform/linux/json_preference_store.h"
#include "platform/linux/qt_window_manager.h"
#include "platform/service_registry.h"

void registerPlugins(ServiceRegistry& registry, QWidget& mainWindow) {
    registry.add<PreferenceStore>(
        std::make_shared<JsonPreferenceStore>(JsonPreferenceStore::defaultFilePath()));
    registry.add<WindowManager>(std::make_shared<QtWindowManager>(&mainWindow));
}
