// The formatter behind stream and direct output, and the number conversions.
#include <cmath>
#include <string>

#include "console_fixture.h"

namespace {

// What a format writes on row 1 from column 1, blanks trimmed at the right.
// The format is the case under test, so never a literal here.
template <typename... Args>
std::string formatted(const char* format, Args... args) {
    // Clearing first matters because the cases run one after another on the same row: without it,
    // "100.0" would be read back with the end of the longer "  146520000 Hz" still behind it.
    con::clrscr();
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wformat-security"
    // The format is a parameter, and a case such as "100%% sure" passes no arguments at all, which
    // is what the silenced warning objects to.
    con::printf(format, args...);
#pragma GCC diagnostic pop
    std::string text;
    // Cells count from 0, so row 1 is cells[0] and column x is index x - 1. Only this row is read,
    // so a result wider than COLS can't be checked here.
    for (int x = 1; x <= con::COLS; ++x) text += static_cast<char>(con::screen().cells[0][x - 1].ch);
    // On a blank row find_last_not_of gives npos, and npos + 1 wraps to 0, so the result is an
    // empty string. Blanks at the end of a format are trimmed too: "%8.*f " is expected as "
    // 4158.30".
    return text.substr(0, text.find_last_not_of(' ') + 1);
}

using FormatTest = ConsoleTest;

// The got strings are all produced while the array is initialised, in the order written, before
// the loop compares any of them.
TEST_F(FormatTest, Conversions) {
    struct Case {
        std::string got, want;
    } cases[] = {
        {formatted("%9.6f", 2.404825), " 2.404825"},
        {formatted("%8.*f ", 2, 4158.3), " 4158.30"},
        {formatted("%6.*f kHz", 3, 10.0), "10.000 kHz"},
        {formatted("%6.*f", 3, 99.9996), "100.000"},  // a width is a minimum, never a cut
        {formatted("%11.0f Hz ", 146520000.0), "  146520000 Hz"},
        {formatted("%5.1f", 100.0), "100.0"},
        {formatted("%2d", 7), " 7"},
        {formatted("%-4d|", 7), "7   |"},
        {formatted("%+d %05d", 3, -42), "+3 -0042"},
        {formatted("%*d|", -3, 5), "5  |"},
        {formatted("%.*f", -1, 1.5), "1.500000"},  // a negative precision means none
        {formatted("%c%c", 'A', 177), "A\xB1"},
        {formatted("[%s]", "abc"), "[abc]"},
        {formatted("[%5s][%-5s][%.2s]", "ab", "ab", "abc"), "[   ab][ab   ][ab]"},
        {formatted("%s", static_cast<const char*>(nullptr)), "(null)"},
        {formatted("100%% sure"), "100% sure"},
    };
    for (const Case& c : cases) EXPECT_EQ(c.got, c.want);
}

// Each format gets the same arguments, 1 and "x". A valid conversion after the faulty percent must
// stay as text too: "<%> Mod %d %s" keeps its %d and %s instead of taking the arguments.
TEST_F(FormatTest, APercentThatBeginsNoConversionWritesTheRestLiterally) {
    struct Case {
        const char* format;
        const char* want;
    } cases[] = {
        {"<%> Mod %d %s", "<%> Mod %d %s"},
        {"for 100% Modulation: %d", "for 100% Modulation: %d"},
        {"MODULATION % <1 to 150>: ", "MODULATION % <1 to 150>:"},
        {"50%", "50%"},
        {"%x%d", "%x%d"},
        {"%-08.3q rest %s", "%-08.3q rest %s"},
    };
    for (const Case& c : cases) EXPECT_EQ(formatted(c.format, 1, "x"), c.want) << c.format;
}

// The returned counts are checked, not the screen, as 1000 characters don't fit on one row. 102 is
// one digit, the point and the 100 digits allowed; 316 is the 309 digits of 1e308, the point and
// six decimals.
TEST_F(FormatTest, HugeWidthsAndPrecisionsStayInsideTheirBuffers) {
    con::clrscr();
    EXPECT_EQ(con::printf("%1000d", 1), 1000);
    EXPECT_EQ(con::printf("%.500f", 1.0), 102);  // precision held at 100 digits
    EXPECT_EQ(con::printf("%f", 1e308), 316);
}

// The longest number at the start counts and the rest is ignored: "1e+" has no exponent digits, so
// it gives 1. Infinity and NaN need a sign and capitals, hence 0 for "inf" and "INF".
TEST(Conversions, Atof) {
    struct Case {
        const char* text;
        double want;
    } cases[] = {
        {"10", 10.0},         {"  \t5", 5.0},       {"-2.5e2", -250.0},   {"+.5", 0.5},
        {"5.", 5.0},          {"5abc", 5.0},        {"1e", 1.0},          {"1e+", 1.0},
        {"1E-2x", 0.01},      {"", 0.0},            {"abc", 0.0},         {".", 0.0},
        {"-", 0.0},           {"0x10", 0.0},        {"inf", 0.0},         {"INF", 0.0},
        {"1e-400", 0.0},      {"146.52", 146.52},   {"1,5", 1.0},         {"00012", 12.0},
    };
    for (const Case& c : cases) EXPECT_EQ(con::atof(c.text), c.want) << '"' << c.text << '"';
    EXPECT_EQ(con::atof("+INF"), INFINITY);
    EXPECT_EQ(con::atof("-INFINITY"), -INFINITY);
    EXPECT_EQ(con::atof("1e999"), INFINITY);
    EXPECT_EQ(con::atof("-1e999"), -INFINITY);
    // A NaN compares unequal even to itself, so EXPECT_EQ can't be used here.
    EXPECT_TRUE(std::isnan(con::atof("+NAN")));
    EXPECT_TRUE(std::isnan(con::atof(" -NAN")));
    // 0.0 and -0.0 compare equal, so the sign of a zero has to be tested by its sign bit.
    EXPECT_FALSE(std::signbit(con::atof("1e-400")));
    EXPECT_TRUE(std::signbit(con::atof("-0")));
}

// Results are held to the 32-bit range even where long is wider. Text without a leading number
// gives 0, and so does a sign parted from its digits, as in "- 1".
TEST(Conversions, Atol) {
    struct Case {
        const char* text;
        long want;
    } cases[] = {
        {"12", 12},
        {"  +7", 7},
        {"-3x", -3},
        {"2.5", 2},
        {"", 0},
        {"x1", 0},
        {"- 1", 0},
        {"65537", 65537},
        {"2147483647", 2147483647},
        {"4294967297", 2147483647},  // saturates rather than wrapping to 1
        {"-4294967295", -2147483648L},
        {"99999999999999999999999", 2147483647},
    };
    for (const Case& c : cases) EXPECT_EQ(con::atol(c.text), c.want) << '"' << c.text << '"';
}

// Stricter than atof: the whole text must be the number, with only blanks allowed after it. A
// leading blank, a trailing tab and the signed infinities fail both checks. Whole numbers allow no
// point or exponent, so "5." and "1e3" are decimal only.
TEST(Conversions, OneNumberInFull) {
    struct Case {
        const char* text;
        bool decimal;
        bool whole;
    } cases[] = {
        {"12", true, true},        {"-3   ", true, true},     {"+7", true, true},
        {"2.5", true, false},      {".5", true, false},       {"5.", true, false},
        {"1e3", true, false},      {"-2.5E-2  ", true, false}, {"12,5", false, false},
        {"5k", false, false},      {"1.2.3", false, false},   {"12 5", false, false},
        {"abc", false, false},     {"", false, false},        {"   ", false, false},
        {" 5", false, false},      {".", false, false},       {"-", false, false},
        {"1e", false, false},      {"1e+", false, false},     {"+INF", false, false},
        {"-NAN", false, false},    {"0x10", false, false},    {"5\t", false, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(con::is_decimal(c.text), c.decimal) << '"' << c.text << '"';
        EXPECT_EQ(con::is_whole(c.text), c.whole) << '"' << c.text << '"';
    }
}

// '{' comes right after 'z' in ASCII and guards the upper end of the range. High and negative
// codes come back unchanged.
TEST(Conversions, Toupper) {
    EXPECT_EQ(con::toupper('y'), 'Y');
    EXPECT_EQ(con::toupper('Y'), 'Y');
    EXPECT_EQ(con::toupper('{'), '{');
    EXPECT_EQ(con::toupper(0xE4), 0xE4);
    EXPECT_EQ(con::toupper(-7), -7);
}

}  // namespace
