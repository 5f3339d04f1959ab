// Key events to PC keys: by scan code for the keys without a character, by
// character for the rest.
#include "pc_keys.h"

#include "console.h"
#include "cp437.h"

namespace con::win32 {
namespace {

constexpr PcKey plain(int code) { return {static_cast<std::uint8_t>(code), false}; }
constexpr PcKey extended(int code) { return {static_cast<std::uint8_t>(code), true}; }

// Scan codes of the top row's keys that an extended Alt code does not share.
constexpr WORD SCAN_1 = 2, SCAN_0 = 11, SCAN_MINUS = 12, SCAN_EQUALS = 13;
// The letters' scan codes, which are also their Alt keys' codes.
bool is_letter_scan(WORD scan) {
    return (scan >= key::ALT_Q && scan <= key::ALT_P) || (scan >= key::ALT_A && scan <= key::ALT_L) ||
           (scan >= key::ALT_Z && scan <= key::ALT_M);
}

// The extended key of a key without a character, by scan code: F1 to F10
// and the cursor keys are their scan codes, F11 and F12 are not.
std::optional<PcKey> function_key(WORD scan) {
    switch (scan) {
    case 87: return extended(key::F11);
    case 88: return extended(key::F12);
    case key::HOME: case key::UP: case key::PGUP: case key::LEFT: case key::RIGHT:
    case key::END: case key::DOWN: case key::PGDN: case key::INS: case key::DEL:
        return extended(scan);
    default:
        if (scan >= key::F1 && scan <= key::F10) return extended(scan);
        return std::nullopt;
    }
}

// The extended Alt key of a scan code: letters, digits, minus and equals.
std::optional<PcKey> alt_key(WORD scan) {
    if (is_letter_scan(scan)) return extended(scan);
    if (scan >= SCAN_1 && scan <= SCAN_0) return extended(key::ALT_1 + (scan - SCAN_1));
    if (scan == SCAN_MINUS) return extended(key::ALT_MINUS);
    if (scan == SCAN_EQUALS) return extended(key::ALT_EQUALS);
    return std::nullopt;
}

// The key of a character typed: ASCII as itself (DEL, which some keyboards
// give for Ctrl-Backspace, as Backspace, as terminals have it), the rest by
// code page 437. Of a pair of surrogates the first is the one key.
std::optional<PcKey> character_key(wchar_t c, DWORD modifiers) {
    if (c == L'\t' && (modifiers & SHIFT_PRESSED)) return extended(key::SHIFT_TAB);
    if (c == 0x7f) return plain(key::BACKSPACE);
    if (c < 0x80) return plain(c);
    if (c >= 0xdc00 && c <= 0xdfff) return std::nullopt;
    const std::uint8_t code = c >= 0xd800 && c <= 0xdbff ? 0 : cp437_code(c);
    return plain(code != 0 ? int{code} : int{key::OTHER_CHARACTER});
}

}  // namespace

std::optional<PcKey> pc_key(const KEY_EVENT_RECORD& event) {
    if (!event.bKeyDown) return std::nullopt;
    if (event.wVirtualKeyCode == VK_ESCAPE) return plain(key::ESC);
    const DWORD modifiers = event.dwControlKeyState;
    const bool alt = (modifiers & (LEFT_ALT_PRESSED | RIGHT_ALT_PRESSED)) != 0;
    const bool ctrl = (modifiers & (LEFT_CTRL_PRESSED | RIGHT_CTRL_PRESSED)) != 0;
    const wchar_t c = event.uChar.UnicodeChar;
    if (alt && !(ctrl && c != 0)) {
        if (auto key = alt_key(event.wVirtualScanCode)) return key;
        return function_key(event.wVirtualScanCode);
    }
    if (c != 0) return character_key(c, modifiers);
    if (ctrl && (event.wVirtualKeyCode == '2' || event.wVirtualKeyCode == VK_SPACE)) return extended(key::CTRL_AT);
    return function_key(event.wVirtualScanCode);
}

}  // namespace con::win32
