// The console's key events as PC keys.
#pragma once

#include <windows.h>

#include <optional>

#include "key_parser.h"

namespace con::win32 {

// The PC key a key event stands for, or none (a key released, a modifier
// alone, a key the PC keyboard has no code for). The PC's extended codes
// are the keys' scan codes, with a table for F11, F12 and Alt with a digit,
// minus or equals; Esc is its virtual key, as the console gives it no
// character; any other character is its code page 437 code, or
// key::OTHER_CHARACTER where it has none. Alt with a letter or digit is
// the extended Alt key; AltGr (Alt with Ctrl) gives its character.
std::optional<PcKey> pc_key(const KEY_EVENT_RECORD& event);

}  // namespace con::win32
