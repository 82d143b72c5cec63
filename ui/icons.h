/*
 * Gives screens a name for each glyph they draw and turns it into a string that text-drawing code
 * can take. A caller passes one of the constants to text() and draws the result with the icon
 * font; PinPad, for example, hands text(icons::backspace) to a PinKey marked as an icon. NoticeBox
 * takes the bare codepoint instead. The values lie in Unicode's private use area, 0xE000 to
 * 0xF8FF, so other fonts have no agreed glyph for them and a screen reader has no word to read
 * out, which is why an icon key needs an accessible name of its own.
 */
#pragma once

#include <QString>

// Codepoints of the bundled Material Icons font (draw them with iconFont()).
namespace icons {
inline constexpr char16_t shield = 0xE9E0;
inline constexpr char16_t lock = 0xE897;
inline constexpr char16_t lockOutline = 0xE899;
inline constexpr char16_t lockOpen = 0xE898;
// A value must not exceed 0xFFFF: char16_t keeps 16 bits, so 0x1F512 would be cut to 0xF512 and
// name another glyph.
inline constexpr char16_t lockPerson = 0xF8F3;
inline constexpr char16_t wifiOff = 0xE648;
inline constexpr char16_t pdf = 0xE415;
inline constexpr char16_t importExport = 0xE0C3;
inline constexpr char16_t backspace = 0xE14A;
inline constexpr char16_t checkCircle = 0xE86C;
inline constexpr char16_t error = 0xE000;
inline constexpr char16_t warning = 0xE002;
inline constexpr char16_t arrowBack = 0xE5C4;
inline constexpr char16_t visibility = 0xE8F4;
inline constexpr char16_t visibilityOff = 0xE8F5;
inline constexpr char16_t info = 0xE88E;
inline constexpr char16_t check = 0xE5CA;
inline constexpr char16_t deleteForever = 0xE872;
inline constexpr char16_t refresh = 0xE5D5;
inline constexpr char16_t storage = 0xE1DB;
inline constexpr char16_t computer = 0xE30A;
inline constexpr char16_t usb = 0xE1E0;
inline constexpr char16_t usbOff = 0xE4FA;
inline constexpr char16_t folderOpen = 0xE2C8;
inline constexpr char16_t createNewFolder = 0xE2CC;
inline constexpr char16_t upload = 0xF09B;
inline constexpr char16_t download = 0xF090;
inline constexpr char16_t dataObject = 0xEAD3;
inline constexpr char16_t qrCode = 0xEF6B;
inline constexpr char16_t arrowForward = 0xE5C8;
inline constexpr char16_t block = 0xE14B;
inline constexpr char16_t close = 0xE5CD;
inline constexpr char16_t contentCopy = 0xE14D;
inline constexpr char16_t contentPaste = 0xE14F;
inline constexpr char16_t folder = 0xE2C7;
inline constexpr char16_t key = 0xE0DA;
inline constexpr char16_t fingerprint = 0xE90D;
inline constexpr char16_t lightbulb = 0xE0F0;
inline constexpr char16_t qrCodeScanner = 0xF206;
inline constexpr char16_t repeat = 0xE040;
inline constexpr char16_t settings = 0xE8B8;
inline constexpr char16_t timer = 0xE425;
inline constexpr char16_t add = 0xE145;
inline constexpr char16_t search = 0xE8B6;
inline constexpr char16_t deleteOutline = 0xE92B;
inline constexpr char16_t code = 0xE86F;
inline constexpr char16_t document = 0xE873;
inline constexpr char16_t expandMore = 0xE5CF;
inline constexpr char16_t home = 0xE88A;
inline constexpr char16_t historyEdu = 0xEA3E;
inline constexpr char16_t lockReset = 0xEADE;
inline constexpr char16_t dialpad = 0xE0BC;
inline constexpr char16_t chevronRight = 0xE5CC;
inline constexpr char16_t language = 0xE894;
inline constexpr char16_t darkMode = 0xE51C;
inline constexpr char16_t lightMode = 0xE518;
inline constexpr char16_t premium = 0xE7AF;
inline constexpr char16_t devices = 0xE1B1;
inline constexpr char16_t photoCamera = 0xE412;
inline constexpr char16_t copyright = 0xE90C;

inline QString text(char16_t codepoint) {
    // One QChar is enough because no constant above needs a surrogate pair; the string has length
    // 1.
    return QString(QChar(codepoint));
}
} // namespace icons
