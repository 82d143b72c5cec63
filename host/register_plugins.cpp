/*
 * Fills the service registry with the Linux implementation behind each platform interface. The
 * connectivity and session-lock monitors are registered before they are started; their start is
 * queued until the main window has drawn its first frame, which keeps their system bus queries out
 * of the start-up path. The main window must therefore exist before registration, and main()
 * registers the services before it runs the start-up.
 */
#include "host/register_plugins.h"

#include "platform/linux/absent_services.h"
#include "platform/linux/dbus_session_lock_monitor.h"
#include "platform/linux/deferred_connectivity_monitor.h"
#include "platform/linux/json_preference_store.h"
#include "platform/linux/module_secure_store.h"
#include "platform/linux/netlink_connectivity_monitor.h"
#include "platform/linux/network_manager_monitor.h"
#include "platform/linux/portal_desktop_appearance.h"
#include "platform/linux/qt_clipboard.h"
#include "platform/linux/qt_file_drop_target.h"
#include "platform/linux/qt_openers.h"
#include "platform/linux/qt_pickers.h"
#include "platform/linux/qt_platform_info.h"
#include "platform/linux/qt_window_manager.h"
#include "platform/linux/timerfd_sleep_monitor.h"
#include "platform/service_registry.h"
#include "ui/first_frame.h"

namespace {
// NetworkManager knows the connections best; without it the kernel's view serves. Asking the
// system bus waits until the window is open (the screens that show connectivity ask after that).
std::shared_ptr<ConnectivityMonitor> makeConnectivityMonitor(QWidget& mainWindow) {
    // The lambda chooses between the two monitors, so isRunning() is asked when the deferred
    // monitor calls it and not during registration.
    auto monitor =
        std::make_shared<DeferredConnectivityMonitor>([]() -> std::unique_ptr<ConnectivityMonitor> {
            if (NetworkManagerMonitor::isRunning())
                return std::make_unique<NetworkManagerMonitor>();
            return std::make_unique<NetlinkConnectivityMonitor>();
        });
    // The queued callback holds only a weak pointer: it does not keep the monitor alive, and it
    // does nothing if the last owner let go before the first frame.
    runAfterFirstFrame(&mainWindow, [monitor = std::weak_ptr(monitor)] {
        if (const auto started = monitor.lock())
            started->start();
    });
    return monitor;
}

// Finding our login session is a round trip on the system bus: it waits for the window too.
std::shared_ptr<SessionLockMonitor> makeSessionLockMonitor(QWidget& mainWindow) {
    auto monitor = std::make_shared<DBusSessionLockMonitor>(QDBusConnection::systemBus(),
                                                            QDBusConnection::sessionBus());
    runAfterFirstFrame(&mainWindow, [monitor = std::weak_ptr(monitor)] {
        if (const auto started = monitor.lock())
            started->start();
    });
    return monitor;
}
} // namespace

void registerPlugins(ServiceRegistry& registry, QWidget& mainWindow) {
    registry.add<ConnectivityMonitor>(makeConnectivityMonitor(mainWindow));
    registry.add<FileDropTarget>(std::make_shared<QtFileDropTarget>());
    registry.add<FilePicker>(std::make_shared<QtFilePicker>());
    registry.add<FolderPicker>(std::make_shared<QtFolderPicker>());
    registry.add<SecureStore>(std::make_shared<ModuleSecureStore>());
    registry.add<BiometricAuth>(std::make_shared<AbsentBiometricAuth>());
    registry.add<BarcodeScanner>(std::make_shared<AbsentBarcodeScanner>());
    registry.add<PackageInfo>(std::make_shared<QtPackageInfo>());
    registry.add<ScreenInfo>(std::make_shared<QtScreenInfo>());
    registry.add<ShareSheet>(std::make_shared<AbsentShareSheet>());
    registry.add<PreferenceStore>(
        std::make_shared<JsonPreferenceStore>(JsonPreferenceStore::defaultFilePath()));
    registry.add<UrlOpener>(std::make_shared<QtUrlOpener>());
    // main() destroys the window before it clears the registry, so this service still exists for a
    // moment after the window whose address it received.
    registry.add<WindowManager>(std::make_shared<QtWindowManager>(&mainWindow));
    // Toolkit services without a place in the historical order come last.
    registry.add<Clipboard>(std::make_shared<QtClipboard>());
    registry.add<FolderOpener>(std::make_shared<XdgFolderOpener>());
    // The system clock looks this service up whenever a timer is started. A timer started before
    // this line measures on the monotonic clock, which stands still during sleep, until it is
    // started again.
    registry.add<SleepMonitor>(std::make_shared<TimerfdSleepMonitor>());
    registry.add<SessionLockMonitor>(makeSessionLockMonitor(mainWindow));
    registry.add<DesktopAppearance>(
        std::make_shared<PortalDesktopAppearance>(QDBusConnection::sessionBus()));
}
