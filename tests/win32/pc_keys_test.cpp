// Key events as the console gives them, and the PC keys they stand for.
#include <gtest/gtest.h>

#include <optional>
#include <ostream>

#include "console.h"
#include "pc_keys.h"

namespace con {
// How a failure shows a key.
void PrintTo(const PcKey& key, std::ostream* out) { *out << (key.extended ? "extended " : "plain ") << int{key.code}; }
}  // namespace con

namespace {

using con::PcKey;
namespace key = con::key;

// One key event and the key it must give. The fields from down to modifiers are copied one for one
// into a KEY_EVENT_RECORD.
struct Case {
    const char* what;
    BOOL down;
    WORD vk;
    WORD scan;
    // One UTF-16 unit, or 0 when the event brings no character, as for the arrows.
    wchar_t ch;
    // Bits ORed together. ENHANCED_KEY is among them, but Home on the keypad comes without it and
    // must still give HOME.
    DWORD modifiers;
    // Empty when the event gives no key: a release, a modifier alone, Alt+comma. The second half
    // of a surrogate pair is empty too, so the pair counts as one key, given by its first half.
    std::optional<PcKey> want;
};

// The cast is needed because braces refuse to narrow an int to a byte; codes must lie in 0 to 255.
constexpr PcKey plain(int code) { return {static_cast<std::uint8_t>(code), false}; }
constexpr PcKey extended(int code) { return {static_cast<std::uint8_t>(code), true}; }
constexpr DWORD ALT = LEFT_ALT_PRESSED;
// Windows reports AltGr as right Alt with left Ctrl. The two must stay apart: Q with ALT gives
// ALT_Q, but Q with ALT_GR gives the '@' it types.
constexpr DWORD ALT_GR = RIGHT_ALT_PRESSED | LEFT_CTRL_PRESSED;

// A character alone does not settle the key: Shift-Tab carries a tab and Alt+A an 'a', yet both
// want extended codes. Other characters go through code page 437, so U+00E9 becomes 130 and U+2550
// becomes 205, while the euro sign, which has no code there, gives OTHER_CHARACTER instead of
// nothing.
const Case CASES[] = {
    {"a letter", TRUE, 'A', 30, L'a', 0, plain('a')},
    {"a capital", TRUE, 'A', 30, L'A', SHIFT_PRESSED, plain('A')},
    {"a letter let go", FALSE, 'A', 30, L'a', 0, std::nullopt},
    {"Enter", TRUE, VK_RETURN, 28, L'\r', 0, plain(key::ENTER)},
    {"Backspace", TRUE, VK_BACK, 14, L'\b', 0, plain(key::BACKSPACE)},
    {"Ctrl-Backspace as DEL", TRUE, VK_BACK, 14, 0x7f, LEFT_CTRL_PRESSED, plain(key::BACKSPACE)},
    {"Esc, which wine gives no character", TRUE, VK_ESCAPE, 1, 0, 0, plain(key::ESC)},
    {"Esc with its character", TRUE, VK_ESCAPE, 1, 27, 0, plain(key::ESC)},
    {"Ctrl-C as a key", TRUE, 'C', 46, 3, LEFT_CTRL_PRESSED, plain(3)},
    {"Ctrl-@", TRUE, '2', 3, 0, LEFT_CTRL_PRESSED | SHIFT_PRESSED, extended(key::CTRL_AT)},
    {"Tab", TRUE, VK_TAB, 15, L'\t', 0, plain(key::TAB)},
    {"Shift-Tab", TRUE, VK_TAB, 15, L'\t', SHIFT_PRESSED, extended(key::SHIFT_TAB)},
    {"Up", TRUE, VK_UP, 72, 0, ENHANCED_KEY, extended(key::UP)},
    {"Ctrl-Up as Up", TRUE, VK_UP, 72, 0, ENHANCED_KEY | LEFT_CTRL_PRESSED, extended(key::UP)},
    {"Home on the keypad", TRUE, VK_HOME, 71, 0, 0, extended(key::HOME)},
    {"End", TRUE, VK_END, 79, 0, ENHANCED_KEY, extended(key::END)},
    {"PgDn", TRUE, VK_NEXT, 81, 0, ENHANCED_KEY, extended(key::PGDN)},
    {"Del", TRUE, VK_DELETE, 83, 0, ENHANCED_KEY, extended(key::DEL)},
    {"Ins", TRUE, VK_INSERT, 82, 0, ENHANCED_KEY, extended(key::INS)},
    {"F1", TRUE, VK_F1, 59, 0, 0, extended(key::F1)},
    {"F10", TRUE, VK_F10, 68, 0, 0, extended(key::F10)},
    {"F11", TRUE, VK_F11, 87, 0, 0, extended(key::F11)},
    {"F12", TRUE, VK_F12, 88, 0, 0, extended(key::F12)},
    {"a digit on the keypad with Num Lock", TRUE, VK_NUMPAD7, 71, L'7', 0, plain('7')},
    {"Alt+A", TRUE, 'A', 30, L'a', ALT, extended(key::ALT_A)},
    {"Alt+M", TRUE, 'M', 50, L'm', ALT, extended(key::ALT_M)},
    {"Alt+Q without a character", TRUE, 'Q', 16, 0, ALT, extended(key::ALT_Q)},
    {"Alt+1", TRUE, '1', 2, L'1', ALT, extended(key::ALT_1)},
    {"Alt+0", TRUE, '0', 11, L'0', ALT, extended(key::ALT_0)},
    {"Alt+minus", TRUE, VK_OEM_MINUS, 12, L'-', ALT, extended(key::ALT_MINUS)},
    {"Alt+equals", TRUE, VK_OEM_PLUS, 13, L'=', ALT, extended(key::ALT_EQUALS)},
    {"Alt+F4 as F4", TRUE, VK_F4, 62, 0, ALT, extended(key::F4)},
    {"Alt+comma, which has no code", TRUE, VK_OEM_COMMA, 51, L',', ALT, std::nullopt},
    {"AltGr+Q, its character", TRUE, 'Q', 16, L'@', ALT_GR, plain('@')},
    {"AltGr+E, a euro sign code page 437 has not", TRUE, 'E', 18, L'\u20ac', ALT_GR, plain(key::OTHER_CHARACTER)},
    {"an accented letter", TRUE, 0, 0, L'\u00e9', 0, plain(130)},
    {"a box-drawing character", TRUE, 0, 0, L'\u2550', 0, plain(205)},
    {"a no-break space", TRUE, 0, 0, L'\u00a0', 0, plain(255)},
    {"the first half of a surrogate pair", TRUE, 0, 0, 0xd83d, 0, plain(key::OTHER_CHARACTER)},
    {"the second half", TRUE, 0, 0, 0xde00, 0, std::nullopt},
    {"Shift alone", TRUE, VK_SHIFT, 42, 0, SHIFT_PRESSED, std::nullopt},
    {"Alt alone", TRUE, VK_MENU, 56, 0, ALT, std::nullopt},
    {"Caps Lock", TRUE, VK_CAPITAL, 58, 0, CAPSLOCK_ON, std::nullopt},
    {"a key without key code or character", TRUE, 0, 0, 0, 0, std::nullopt},
};

TEST(PcKeysTest, EachEventGivesItsPcKey) {
    for (const Case& c : CASES) {
        KEY_EVENT_RECORD event{};
        // "a letter let go" differs from "a letter" only here, so a press and its release together
        // give one key.
        event.bKeyDown = c.down;
        event.wRepeatCount = 1;
        event.wVirtualKeyCode = c.vk;
        event.wVirtualScanCode = c.scan;
        // uChar is a union; the wide member is set because values such as U+20AC do not fit its
        // char member.
        event.uChar.UnicodeChar = c.ch;
        event.dwControlKeyState = c.modifiers;
        // Compares optionals, so an expected nullopt matches only an empty result.
        EXPECT_EQ(con::win32::pc_key(event), c.want) << c.what;
    }
}

}  // namespace
