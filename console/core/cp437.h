// Code page 437, the PC's character set, as the terminal shows it.
#pragma once

#include <cstdint>

namespace con {

// The Unicode character for a code page 437 code: the PC's graphic glyphs
// for 1 to 31 and 127 as well, and a blank for 0.
char32_t cp437_glyph(std::uint8_t code);

// A printable ASCII stand-in for a code, for terminals that cannot show
// Unicode: itself for 32 to 126, box drawing as + - |, shades and blocks as #,
// arrows as ^ v < >, accented letters as their base letter, else '?'.
char cp437_ascii(std::uint8_t code);

// The code of 128 to 255 whose glyph is the Unicode character c, or 0 when
// the upper half of code page 437 has none.
std::uint8_t cp437_code(char32_t c);

}  // namespace con
