#pragma once

#include "ui/icons.h"

#include <array>

// One tab of the navigation shell: its label key, its icon (drawn filled while selected, as an
// outline otherwise) and the label of its shortcut, Control and the tab's number.
struct ShellTab {
    const char* labelKey;
    char16_t icon;
    const char* shortcutLabel;
};

// Home, seeds, storage, settings: the order of the pages and of Control+1 to Control+4.
inline constexpr std::array<ShellTab, 4> shellTabs{{
    {"nav_home", icons::home, "Ctrl+1"},
    {"nav_seeds", icons::folder, "Ctrl+2"},
    {"nav_storage", icons::storage, "Ctrl+3"},
    {"nav_settings", icons::settings, "Ctrl+4"},
}};

namespace shellTab {
inline constexpr int home = 0;
inline constexpr int seeds = 1;
inline constexpr int storage = 2;
inline constexpr int settings = 3;
} // namespace shellTab
