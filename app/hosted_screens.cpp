#include "app/hosted_screens.h"

#include "app/shell_tabs.h"
#include "browse/ui/home_screen.h"
#include "browse/ui/seed_detail_screen.h"
#include "browse/ui/seeds_list_screen.h"
#include "settings/ui/settings_screen.h"
#include "workflows/ui/decrypt_screen.h"
#include "workflows/ui/encrypt_screen.h"

#include <QWidget>

namespace {
// Stands in for a tab screen that is not part of this build yet.
QWidget* makePlaceholder(const QString& name) {
    auto* placeholder = new QWidget;
    placeholder->setObjectName(name);
    return placeholder;
}
} // namespace

QWidget* makeTabScreen(int index) {
    switch (index) {
    case shellTab::home:
        return new HomeScreen;
    case shellTab::seeds:
        return new SeedsListScreen;
    case shellTab::storage:
        return makePlaceholder(QStringLiteral("storagePlaceholder"));
    default:
        return new SettingsScreen;
    }
}

QWidget* makeEncryptScreen() {
    return new EncryptScreen;
}

QWidget* makeDecryptScreen(const std::optional<SeedPacket>& packet) {
    return new DecryptScreen(packet);
}

QWidget* makeSeedDetailScreen(const SeedPacket& packet, bool justCreated) {
    return new SeedDetailScreen(packet, justCreated);
}
