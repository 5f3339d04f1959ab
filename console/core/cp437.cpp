// Code page 437 to Unicode and to ASCII.
#include "cp437.h"

namespace con {
namespace {

// The glyphs of the control codes 0 to 31, as the PC's screen shows them.
constexpr char32_t CONTROL_GLYPHS[32] = {
    U' ', U'☺', U'☻', U'♥', U'♦', U'♣', U'♠', U'•', U'◘', U'○', U'◙', U'♂', U'♀', U'♪', U'♫', U'☼',
    U'►', U'◄', U'↕', U'‼', U'¶', U'§', U'▬', U'↨', U'↑', U'↓', U'→', U'←', U'∟', U'↔', U'▲', U'▼',
};

// The upper half, 128 to 255.
constexpr char32_t HIGH_GLYPHS[128] = {
    U'Ç', U'ü', U'é', U'â', U'ä', U'à', U'å', U'ç', U'ê', U'ë', U'è', U'ï', U'î', U'ì', U'Ä', U'Å',
    U'É', U'æ', U'Æ', U'ô', U'ö', U'ò', U'û', U'ù', U'ÿ', U'Ö', U'Ü', U'¢', U'£', U'¥', U'₧', U'ƒ',
    U'á', U'í', U'ó', U'ú', U'ñ', U'Ñ', U'ª', U'º', U'¿', U'⌐', U'¬', U'½', U'¼', U'¡', U'«', U'»',
    U'░', U'▒', U'▓', U'│', U'┤', U'╡', U'╢', U'╖', U'╕', U'╣', U'║', U'╗', U'╝', U'╜', U'╛', U'┐',
    U'└', U'┴', U'┬', U'├', U'─', U'┼', U'╞', U'╟', U'╚', U'╔', U'╩', U'╦', U'╠', U'═', U'╬', U'╧',
    U'╨', U'╤', U'╥', U'╙', U'╘', U'╒', U'╓', U'╫', U'╪', U'┘', U'┌', U'█', U'▄', U'▌', U'▐', U'▀',
    U'α', U'ß', U'Γ', U'π', U'Σ', U'σ', U'µ', U'τ', U'Φ', U'Θ', U'Ω', U'δ', U'∞', U'φ', U'ε', U'∩',
    U'≡', U'±', U'≥', U'≤', U'⌠', U'⌡', U'÷', U'≈', U'°', U'∙', U'·', U'√', U'ⁿ', U'²', U'■', U'\u00A0',
};

// ASCII stand-ins for 0 to 31, for 127, and for 128 to 255, 16 to a line.
constexpr char CONTROL_ASCII[] = " oo????*#o#????*"
                                 "><|!PS-|^v><L-^v";
constexpr char DELETE_ASCII = '?';
// The backslash in "\?!" keeps two question marks and an exclamation mark from being read as a
// trigraph for "|" where trigraphs are honoured, which would leave the table two characters short.
constexpr char HIGH_ASCII[] = "CueaaaaceeeiiiAA"
                              "EaAooouuyOUcLYPf"
                              "aiounNao?--?\?!<>"
                              "###|++++++|+++++"
                              "++++-++++++++-++"
                              "+++++++++++#####"
                              "aBGpSsutFTOd?fen"
                              "=+><||/~o..?n2# ";
static_assert(sizeof CONTROL_ASCII == 33 && sizeof HIGH_ASCII == 129);

}  // namespace

// Code 130 gives HIGH_GLYPHS[2], é. Codes 32 to 126 have the same numbers in Unicode, so they need
// no table.
char32_t cp437_glyph(std::uint8_t code) {
    if (code < 32) return CONTROL_GLYPHS[code];
    if (code == 127) return U'⌂';
    if (code > 127) return HIGH_GLYPHS[code - 128];
    return code;
}

// Searches only the upper half, so ASCII, the control glyphs and ⌂ also give 0. A match is at
// least 128, so 0 can't be mistaken for one: é, at index 2, gives 130, and a no-break space gives
// 255.
std::uint8_t cp437_code(char32_t c) {
    for (int i = 0; i < 128; ++i)
        if (HIGH_GLYPHS[i] == c) return static_cast<std::uint8_t>(128 + i);
    return 0;
}

// Splits the codes just as cp437_glyph does, so both tables must keep the same order: 130 gives
// 'e' here.
char cp437_ascii(std::uint8_t code) {
    if (code < 32) return CONTROL_ASCII[code];
    if (code == 127) return DELETE_ASCII;
    if (code > 127) return HIGH_ASCII[code - 128];
    return static_cast<char>(code);
}

}  // namespace con
