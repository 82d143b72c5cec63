#pragma once

// Codepoints of the bundled Material Icons font used by the seeds list and the detail screen.
namespace browseIcons {
inline constexpr char16_t add = 0xE145;
inline constexpr char16_t search = 0xE8B6;
inline constexpr char16_t deleteOutline = 0xE92B;
inline constexpr char16_t folder = 0xE2C7;
inline constexpr char16_t folderOpen = 0xE2C8;
inline constexpr char16_t copy = 0xE14D;
inline constexpr char16_t code = 0xE86F;
inline constexpr char16_t document = 0xE873;
inline constexpr char16_t expandMore = 0xE5CF;
} // namespace browseIcons
