// The code page 437 glyph table, checked against the C library's own CP437
// conversion, and its ASCII stand-ins.
#include <gtest/gtest.h>
#include <iconv.h>

#include <cstring>
#include <string>

#include "cp437.h"

namespace {

// What iconv_open gives when it has no such conversion.
const iconv_t NO_CONVERTER = reinterpret_cast<iconv_t>(-1);  // NOLINT(performance-no-int-to-ptr)

// What iconv makes of one CP437 byte, as a code point; 0 if it fails.
char32_t iconv_cp437(iconv_t converter, unsigned char code) {
    char in[1] = {static_cast<char>(code)};
    unsigned char out[4] = {};
    char* in_pointer = in;
    char* out_pointer = reinterpret_cast<char*>(out);
    std::size_t in_left = 1;
    std::size_t out_left = sizeof out;
    if (iconv(converter, &in_pointer, &in_left, &out_pointer, &out_left) == static_cast<std::size_t>(-1)) return 0;
    return static_cast<char32_t>(out[0] | out[1] << 8 | out[2] << 16 | out[3] << 24);
}

TEST(Cp437, PrintableCodesMatchIconv) {
    iconv_t converter = iconv_open("UTF-32LE", "CP437");
    ASSERT_NE(converter, NO_CONVERTER) << "iconv has no CP437";
    for (int code = 32; code < 256; ++code) {
        if (code == 127) continue;  // iconv keeps DEL a control
        const auto byte = static_cast<unsigned char>(code);
        EXPECT_EQ(con::cp437_glyph(byte), iconv_cp437(converter, byte)) << "code " << code;
    }
    iconv_close(converter);
}

// iconv passes these through as ASCII controls; the PC's screen shows glyphs.
TEST(Cp437, ControlCodesShowThePcGlyphs) {
    const char32_t want[32] = {
        U' ', U'\u263A', U'\u263B', U'\u2665', U'\u2666', U'\u2663', U'\u2660', U'\u2022',
        U'\u25D8', U'\u25CB', U'\u25D9', U'\u2642', U'\u2640', U'\u266A', U'\u266B', U'\u263C',
        U'\u25BA', U'\u25C4', U'\u2195', U'\u203C', U'\u00B6', U'\u00A7', U'\u25AC', U'\u21A8',
        U'\u2191', U'\u2193', U'\u2192', U'\u2190', U'\u221F', U'\u2194', U'\u25B2', U'\u25BC',
    };
    for (int code = 0; code < 32; ++code)
        EXPECT_EQ(con::cp437_glyph(static_cast<std::uint8_t>(code)), want[code]) << "code " << code;
    EXPECT_EQ(con::cp437_glyph(127), U'\u2302');
}

TEST(Cp437, AsciiStandInsArePrintable) {
    for (int code = 0; code < 256; ++code) {
        const char c = con::cp437_ascii(static_cast<std::uint8_t>(code));
        EXPECT_TRUE(c >= 32 && c <= 126) << "code " << code << " gives " << static_cast<int>(c);
        if (code >= 32 && code <= 126) {
            EXPECT_EQ(c, code);
        }
    }
}

TEST(Cp437, AsciiStandInsOfTheGlyphsInUse) {
    struct Case {
        int code;
        char want;
    } cases[] = {
        {0, ' '},   {24, '^'},  {25, 'v'},  {26, '>'},  {27, '<'},  {177, '#'}, {176, '#'}, {219, '#'},
        {130, 'e'}, {154, 'U'}, {248, 'o'}, {241, '+'}, {255, ' '}, {127, '?'}, {3, '?'},
    };
    for (const Case& c : cases) EXPECT_EQ(con::cp437_ascii(static_cast<std::uint8_t>(c.code)), c.want) << c.code;
}

// Every box-drawing code (179 to 218) becomes a line or a corner.
TEST(Cp437, BoxDrawingBecomesLinesAndCorners) {
    iconv_t converter = iconv_open("UTF-32LE", "CP437");
    ASSERT_NE(converter, NO_CONVERTER);
    for (int code = 179; code <= 218; ++code) {
        const char c = con::cp437_ascii(static_cast<std::uint8_t>(code));
        EXPECT_NE(std::strchr("+-|", c), nullptr) << "code " << code;
        const char32_t glyph = iconv_cp437(converter, static_cast<unsigned char>(code));
        if (glyph == U'\u2502' || glyph == U'\u2551') {
            EXPECT_EQ(c, '|') << code;
        }
        if (glyph == U'\u2500' || glyph == U'\u2550') {
            EXPECT_EQ(c, '-') << code;
        }
    }
    iconv_close(converter);
}

}  // namespace
