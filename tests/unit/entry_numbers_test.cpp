// What each entry does with text that ends a naive conversion badly: signed
// INF and NAN, overflow and underflow, negative zero, a leading blank,
// trailing letters, a comma, a second point or number, a bare point, more
// digits than the line takes, and whole numbers that a 32-bit conversion
// would wrap round to 1. An entry is taken only when its text, up to
// trailing blanks, is one number in full.
#include <cctype>
#include <cmath>
#include <ostream>
#include <string>

#include "console_fixture.h"

namespace {

// Types awkward number texts at the entries of the running program and checks what each one leaves
// behind. Each row of the table becomes one test: the keys that open the entry, the text and a
// carriage return are scripted first, then the whole program runs until it asks for a key the
// script lacks. Only after that run do the helpers read the outcome, from the program's global
// variables and from the screen. The bell count, the stored value and the field must all agree
// with the row.
enum class Entry { dev, mod, carrier_khz, mult };

// One case and its expected outcome. For a refused text, the value expected is the one in force
// without any entry: 0 for dev and carrier, 100 for mod, 1 for mult.
struct BadNumber {
    const char* name;
    Entry entry;
    const char* typed;
    // A refusal adds one bell to those in overflow_bells, so DevTwelveDigits expects 2 + 1 = 3.
    bool accepted;
    int overflow_bells;  // keys typed past the end of the line
    double stored;       // dev, mod, carrier (0 when no carrier is set) or mult
    const char* field;   // the entry's field afterwards; Mod has none
};

// Fields are compared in full, so these blanks must match the field widths: 10 columns here, as in
// " 0.000 kHz", and 15 for the carrier.
const char* const BLANK_DEV = "          ";
const char* const BLANK_CARRIER = "               ";

// The names become test names, so they must be unique and hold only characters GoogleTest accepts.
// In MultBeyond32Bits, 4294967297 is 2^32 + 1 and would wrap to 1, which is also the value mult
// keeps on refusal; the bell and the blank field are what tell the two apart. "-4294967295" has 11
// characters, so its last one is cut off with a bell, and the refusal rings a second.
const BadNumber CASES[] = {
    {"DevPlusNan", Entry::dev, "+NAN", false, 0, 0.0, BLANK_DEV},
    {"DevMinusInf", Entry::dev, "-INF", false, 0, 0.0, BLANK_DEV},
    {"DevOverflow", Entry::dev, "1e999", false, 0, 0.0, BLANK_DEV},
    {"DevMinusZero", Entry::dev, "-0", true, 0, 0.0, " 0.000 kHz"},
    {"DevLeadingBlanks", Entry::dev, "   5", false, 0, 0.0, BLANK_DEV},
    {"DevTrailingLetters", Entry::dev, "5abc", false, 0, 0.0, BLANK_DEV},
    {"DevUnit", Entry::dev, "5k", false, 0, 0.0, BLANK_DEV},
    {"DevComma", Entry::dev, "12,5", false, 0, 0.0, BLANK_DEV},
    {"DevTwoPoints", Entry::dev, "1.2.3", false, 0, 0.0, BLANK_DEV},
    {"DevTwoNumbers", Entry::dev, "12 5", false, 0, 0.0, BLANK_DEV},
    {"DevLetters", Entry::dev, "abc", false, 0, 0.0, BLANK_DEV},
    {"DevSignAlone", Entry::dev, "-", false, 0, 0.0, BLANK_DEV},
    {"DevExponent", Entry::dev, "1.5e2", true, 0, 150.0, "150.00 kHz"},
    {"DevBarePoint", Entry::dev, ".5", true, 0, 0.5, " 0.500 kHz"},
    {"DevUnderflow", Entry::dev, "1e-300", true, 0, 1e-300, " 0.000 kHz"},
    {"DevTwelveDigits", Entry::dev, "123456789012", false, 2, 0.0, BLANK_DEV},
    {"ModPlusNan", Entry::mod, "+NAN", false, 0, 100.0, nullptr},
    {"ModMinusInf", Entry::mod, "-INF", false, 0, 100.0, nullptr},
    {"ModOverflow", Entry::mod, "1e999", false, 0, 100.0, nullptr},
    {"ModMinusZero", Entry::mod, "-0", false, 0, 100.0, nullptr},
    {"ModLeadingBlanks", Entry::mod, "   5", false, 0, 100.0, nullptr},
    {"ModTrailingLetters", Entry::mod, "5abc", false, 0, 100.0, nullptr},
    {"ModComma", Entry::mod, "12,5", false, 0, 100.0, nullptr},
    {"ModTwoNumbers", Entry::mod, "12 5", false, 0, 100.0, nullptr},
    {"ModPoint", Entry::mod, "12.5", true, 0, 12.5, nullptr},
    {"ModBarePoint", Entry::mod, ".5", false, 0, 100.0, nullptr},
    {"ModUnderflow", Entry::mod, "1e-300", false, 0, 100.0, nullptr},
    {"ModTwelveDigits", Entry::mod, "123456789012", false, 2, 100.0, nullptr},
    {"CarrierPlusNan", Entry::carrier_khz, "+NAN", false, 0, 0.0, BLANK_CARRIER},
    {"CarrierMinusInf", Entry::carrier_khz, "-INF", false, 0, 0.0, BLANK_CARRIER},
    {"CarrierOverflow", Entry::carrier_khz, "1e999", false, 0, 0.0, BLANK_CARRIER},
    {"CarrierMinusZero", Entry::carrier_khz, "-0", false, 0, 0.0, BLANK_CARRIER},
    {"CarrierLeadingBlanks", Entry::carrier_khz, "   5", false, 0, 0.0, BLANK_CARRIER},
    {"CarrierTrailingLetters", Entry::carrier_khz, "5abc", false, 0, 0.0, BLANK_CARRIER},
    {"CarrierComma", Entry::carrier_khz, "146,52", false, 0, 0.0, BLANK_CARRIER},
    {"CarrierTwoPoints", Entry::carrier_khz, "1.2.3", false, 0, 0.0, BLANK_CARRIER},
    {"CarrierBarePoint", Entry::carrier_khz, ".5", true, 0, 0.5, "      0.500 kHz"},
    {"CarrierUnderflow", Entry::carrier_khz, "1e-300", true, 0, 1e-300, "      0.000 kHz"},
    {"CarrierTwelveDigits", Entry::carrier_khz, "123456789012", false, 0, 0.0, BLANK_CARRIER},
    {"MultPlusNan", Entry::mult, "+NAN", false, 0, 1, "  "},
    {"MultMinusInf", Entry::mult, "-INF", false, 0, 1, "  "},
    {"MultExponent", Entry::mult, "1e999", false, 0, 1, "  "},
    {"MultMinusZero", Entry::mult, "-0", false, 0, 1, "  "},
    {"MultLeadingBlanks", Entry::mult, "   5", false, 0, 1, "  "},
    {"MultTrailingLetters", Entry::mult, "5abc", false, 0, 1, "  "},
    {"MultFraction", Entry::mult, "2.5", false, 0, 1, "  "},
    {"MultWholeWithAPoint", Entry::mult, "2.", false, 0, 1, "  "},
    {"MultPlusSign", Entry::mult, "+7", true, 0, 7, " 7"},
    {"MultBarePoint", Entry::mult, ".5", false, 0, 1, "  "},
    {"MultTwelveDigits", Entry::mult, "123456789012", false, 2, 1, "  "},
    {"MultBeyond32Bits", Entry::mult, "4294967297", false, 0, 1, "  "},
    {"MultNegativeBeyond32BitsIsCut", Entry::mult, "-4294967295", false, 1, 1, "  "},
};

// WithParamInterface adds only the parameter; TestWithParam would bring in a second
// ::testing::Test base beside the one from ConsoleTest.
class EntryNumbersTest : public ConsoleTest, public ::testing::WithParamInterface<BadNumber> {};

// The keys that open the entry, from the select prompt.
std::string opening(Entry entry) {
    switch (entry) {
        case Entry::dev: return "d";
        case Entry::mod: return "%";
        case Entry::carrier_khz: return "ck";
        case Entry::mult: return "m";
    }
    // Reached only by a value outside the enumerators, since each case returns.
    return "";
}

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// BadNumber. It passes on the same key script that the test types.
void PrintTo(const BadNumber& c, std::ostream* os) { print_case(os, c.name, opening(c.entry) + c.typed + "\r"); }

double stored(Entry entry) {
    switch (entry) {
        case Entry::dev: return dev;
        case Entry::mod: return mod;
        // The carrier counts only while frq is 2; otherwise the result is 0, which is what refused
        // carrier rows expect.
        case Entry::carrier_khz: return frq == 2 ? carrier : 0.0;
        case Entry::mult: return mult;
    }
    return 0.0;
}

std::string entry_field(Entry entry) {
    switch (entry) {
        case Entry::dev: return ConsoleTest::field(layout::DEV_FIELD);
        case Entry::carrier_khz: return ConsoleTest::field(layout::CARRIER_FIELD);
        case Entry::mult: return ConsoleTest::field(layout::MULT_FIELD);
        // Mod has no field to read; its rows hold a null field, so the test never asks for one.
        case Entry::mod: break;
    }
    return "";
}

bool shows_nan_or_inf() {
    for (int y = 1; y <= con::ROWS; ++y) {
        std::string text = ConsoleTest::row(y);
        // tolower needs a value in unsigned char range, and screen codes above 127 may be negative
        // as char. Lower case lets one search match "NAN", "nan" and "Inf".
        for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        if (text.find("nan") != std::string::npos || text.find("inf") != std::string::npos) return true;
    }
    return false;
}

TEST_P(EntryNumbersTest, EntryAcceptsOrRefusesAndStoresOnlyAFiniteValue) {
    const BadNumber& c = GetParam();
    type_keys(opening(c.entry) + c.typed + "\r");
    // False is the expected end: the program is still waiting for a key after the entry, and has
    // not quit.
    EXPECT_FALSE(run_program());
    EXPECT_EQ(keys.bells(), c.overflow_bells + (c.accepted ? 0 : 1));
    EXPECT_EQ(stored(c.entry), c.stored);
    // -0.0 compares equal to 0.0, so the check above would let a negative zero through;
    // DevMinusZero relies on this one.
    EXPECT_FALSE(std::signbit(stored(c.entry)));
    if (c.field != nullptr) {
        EXPECT_EQ(entry_field(c.entry), c.field);
    }
    EXPECT_FALSE(shows_nan_or_inf());
    // Both are checked whichever entry was typed, so a bad number landing in the other variable
    // shows too.
    EXPECT_TRUE(std::isfinite(dev) && std::isfinite(mod));
}

INSTANTIATE_TEST_SUITE_P(BadNumbers, EntryNumbersTest, ::testing::ValuesIn(CASES),
                         [](const ::testing::TestParamInfo<BadNumber>& info) { return info.param.name; });

}  // namespace
