/*
 * Maps tab indexes and navigator requests to newly made screens. Each call makes a new one, so
 * keeping a single instance is up to the caller. Tab screens get a parent here; the workflow and
 * detail screens have none until the caller puts them into the screen tree.
 */
#include "app/hosted_screens.h"

#include "app/shell_tabs.h"
#include "browse/ui/home_screen.h"
#include "browse/ui/seed_detail_screen.h"
#include "browse/ui/seeds_list_screen.h"
#include "settings/ui/settings_screen.h"
#include "storage/ui/storage_screen.h"
#include "workflows/ui/decrypt_screen.h"
#include "workflows/ui/encrypt_screen.h"
#include "workflows/ui/password_rehearsal_screen.h"

#include <QWidget>

QWidget* makeTabScreen(int index, QWidget* parent) {
    switch (index) {
    case shellTab::home:
        return new HomeScreen(parent);
    case shellTab::seeds:
        return new SeedsListScreen(parent);
    case shellTab::storage:
        return new StorageScreen({}, parent);
    // Also catches an index outside the tab range, which gets the settings screen.
    default:
        return new SettingsScreen(parent);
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

QWidget* makePasswordRehearsalScreen(const SeedPacket& packet) {
    return new PasswordRehearsalScreen(packet);
}
