// The command loop in-process: keys in, working values and fields out.
#include <cmath>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "console_fixture.h"

namespace {

// A std::string rather than a literal, so that "d12" + ESC joins with operator+. Keeping it apart
// also stops the hex escape from taking in a following character that happens to be a hex digit.
const std::string ESC = "\x1b";
// The length 2 is needed: built from the literal alone, the string would end at its leading NUL
// and be empty. The two bytes count as one key press, which is why ExtendedKeyRingsOnce expects a
// single bell.
const std::string F1 = std::string("\0;", 2);

// One scenario: keys typed one at a time from the first select prompt; the
// script ends at a later select prompt. Fields left null are not checked;
// null texts are not checked here.
struct Scenario {
    const char* name;
    std::string keys;
    // Unlike the text fields below, the numbers are checked in every scenario, so a default here
    // states that the script must leave that value at its starting point. They are compared
    // exactly, without a tolerance.
    double dev = 0, mod = 100;
    // In the table frq is 1 after an accepted carrier in Hz, 2 for kHz, 3 for mHz, and 0 when none
    // has been entered or the last entry was refused.
    int mult = 1, frq = 0;
    // Total for the whole script, not for its last command.
    int bells = 0;
    // A string of blanks is not the same as null here: it demands that the field be empty on the
    // screen.
    const char* dev_field = nullptr;   // 11 columns, one past the field for a rounded-up value
    const char* osc_field = nullptr;   // 15 columns
    const char* car_field = nullptr;   // 15 columns
    const char* mult_field = nullptr;  // 2 columns
    // The deviation in the heading is the one entered, scaled by the modulation: 10 kHz at 50 %
    // must read " 50.0| 5.000". The percentage takes exactly five characters and the deviation
    // six, because the test cuts the string at fixed positions.
    const char* heading = nullptr;     // "<..% Mod>" and the heading's deviation: "mod|dev"
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// Scenario. Without it a failing case would be printed as the raw bytes of the struct.
void PrintTo(const Scenario& s, std::ostream* os) { print_case(os, s.name, s.keys); }

const char* const BLANK15 = "               ";

// Designated initialisers must follow the order of the members, and whatever is left out takes the
// default above. In MultRefusals, 65537 and 4294967297 are 2^16 + 1 and 2^32 + 1: cut to 16 or 32
// bits each would become a valid 1, so they prove that the range is checked before any narrowing.
// QuitAnsweredNo counts three quit prompts (q, Enter, Esc), each answered with something other
// than yes, and one unbound x, hence 4 bells.
const Scenario SCENARIOS[] = {
    {.name = "DevAccepted", .keys = "d10\r", .dev = 10, .dev_field = "10.000 kHz ", .mult_field = " 1",
     .heading = "100.0|10.000"},
    {.name = "DevUpperCase500", .keys = "D500\r", .dev = 500, .dev_field = "500.00 kHz ", .mult_field = " 1",
     .heading = "100.0|500.00"},
    {.name = "DevAboveRangeRefused", .keys = "d500.01\r", .bells = 1, .dev_field = "           ",
     .mult_field = "  "},
    {.name = "DevRefusalKeepsTheDeviation", .keys = "d10\rd-1\r", .dev = 10, .bells = 1,
     .dev_field = "10.000 kHz ", .mult_field = " 1", .heading = "100.0|10.000"},
    {.name = "DevEscKeepsTheDeviation", .keys = "d10\rd12" + ESC, .dev = 10, .bells = 1,
     .dev_field = "10.000 kHz ", .heading = "100.0|10.000"},
    {.name = "ModAfterEmptyDevRedraws", .keys = "d10\rd\r%50\r", .dev = 10, .mod = 50, .bells = 1,
     .dev_field = "10.000 kHz ", .mult_field = " 1", .heading = " 50.0| 5.000"},
    {.name = "DevOutOfRangeThenModRedrawsTheDeviationHeld", .keys = "d75\rd600\r%50\r", .dev = 75, .mod = 50,
     .bells = 1, .dev_field = "75.000 kHz ", .heading = " 50.0|37.500"},
    {.name = "DevEscFromTheStart", .keys = "d12" + ESC, .bells = 1, .dev_field = "           "},
    {.name = "DevZeroShowsIndexView", .keys = "d10\rd0\r", .dev_field = " 0.000 kHz ", .mult_field = " 1"},
    {.name = "DevLettersRefused", .keys = "dabc\r", .bells = 1, .dev_field = "           ", .mult_field = "  "},
    {.name = "DevNotANumberInFullKeepsTheDeviation", .keys = "d10\rd12,5\rd5k\rd1.2.3\rd12 5\r", .dev = 10,
     .bells = 4, .dev_field = "10.000 kHz ", .heading = "100.0|10.000"},
    {.name = "DevTrailingBlanksTaken", .keys = "d12.5  \r", .dev = 12.5, .dev_field = "12.500 kHz "},
    {.name = "DevMinusZeroShownAsZero", .keys = "d-0\r", .dev_field = " 0.000 kHz "},
    {.name = "DevRoundingUpKeepsThreeDecimals", .keys = "d99.9996\r", .dev = 99.9996, .dev_field = "100.000 kHz"},
    {.name = "DevLeadingBlankRefused", .keys = "d 5\r", .bells = 1, .dev_field = "           "},
    {.name = "ModRedrawsWithDeviationSet", .keys = "d10\r%50\r", .dev = 10, .mod = 50,
     .dev_field = "10.000 kHz ", .heading = " 50.0| 5.000"},
    {.name = "ModOneAccepted", .keys = "d10\r%1\r", .dev = 10, .mod = 1, .heading = "  1.0| 0.100"},
    {.name = "ModFiveIsAnAlias", .keys = "d10\r5150\r", .dev = 10, .mod = 150, .heading = "150.0|15.000"},
    {.name = "ModOutOfRangeKeepsPrevious", .keys = "%50\r%0.5\r%151\rd10\r", .dev = 10, .mod = 50, .bells = 2,
     .heading = " 50.0| 5.000"},
    {.name = "ModNotANumberInFullKeepsPrevious", .keys = "%50\r%12,5\r%abc\rd10\r", .dev = 10, .mod = 50,
     .bells = 2, .heading = " 50.0| 5.000"},
    {.name = "CarrierKhzFillsItsField", .keys = "ck1000000\r", .frq = 2, .osc_field = "1000000.000 kHz",
     .car_field = "1000000.000 kHz"},
    {.name = "CarrierHzAboveRangeRefused", .keys = "ch1000001\r", .bells = 1, .osc_field = BLANK15,
     .car_field = BLANK15},
    {.name = "CarrierZeroMhzRefused", .keys = "cm0\r", .bells = 1, .osc_field = BLANK15, .car_field = BLANK15},
    {.name = "CarrierNotANumberInFullRefused", .keys = "ck5\rck12,5\r", .bells = 1, .osc_field = BLANK15,
     .car_field = BLANK15},
    {.name = "CarrierThenMultShowsOscillator", .keys = "cm146.52\rm12\r", .mult = 12, .frq = 3,
     .osc_field = "  12.210000 mHz", .car_field = " 146.520000 mHz", .mult_field = "12"},
    {.name = "CarrierAfterMultIsDividedByIt", .keys = "m4\rck10\r", .mult = 4, .frq = 2,
     .osc_field = "      2.500 kHz", .car_field = "     10.000 kHz", .mult_field = " 4"},
    {.name = "CarrierKhzThenHz", .keys = "ck5.5\rCH7\r", .frq = 1, .osc_field = "          7 Hz ",
     .car_field = "          7 Hz "},
    {.name = "RefusedCarrierBlanksBothFields", .keys = "ck5\rch\r", .bells = 1, .osc_field = BLANK15,
     .car_field = BLANK15},
    {.name = "UnknownUnitKeepsCarrierAndMultFollows", .keys = "ck5\rcxm2\r", .mult = 2, .frq = 2, .bells = 1,
     .osc_field = "      2.500 kHz", .car_field = "      5.000 kHz", .mult_field = " 2"},
    {.name = "MultRefusals", .keys = "m0\rm51\rm65537\rm4294967297\rm\r", .bells = 5, .osc_field = BLANK15,
     .mult_field = "  "},
    {.name = "MultFiftyAccepted", .keys = "ck1000\rm50\r", .mult = 50, .frq = 2, .osc_field = "     20.000 kHz",
     .mult_field = "50"},
    {.name = "MultFractionRefused", .keys = "m2.5\r", .bells = 1, .osc_field = BLANK15, .mult_field = "  "},
    {.name = "MultNotAWholeNumberInFullKeepsPrevious", .keys = "m3\rm2.5\rm1e1\rm4x\rm5 6\r", .mult = 3,
     .bells = 4, .mult_field = " 3"},
    {.name = "MultRedrawsWithDeviationSet", .keys = "d2.5\rM12\r", .dev = 2.5, .mult = 12,
     .dev_field = " 2.500 kHz ", .osc_field = BLANK15, .mult_field = "12", .heading = "100.0| 2.500"},
    {.name = "ExtendedKeyRingsOnce", .keys = F1, .bells = 1},
    {.name = "UnboundKeysRing", .keys = "x\x03z", .bells = 3},
    {.name = "QuitAnsweredNo", .keys = "qn\rN" + ESC + "\x1bx", .bells = 4},
};

// ConsoleTest already brings the GoogleTest base class, so only the parameter interface is added;
// TestWithParam would bring in a second one.
class CommandLoopTest : public ConsoleTest, public ::testing::WithParamInterface<Scenario> {};

// Uses EXPECT rather than ASSERT, so one wrong field does not hide the others; `what` tells them
// apart in the output, since the failure is reported from this shared line.
void expect_text(const char* want, const layout::Field& f, int width, const char* what) {
    if (want != nullptr) {
        EXPECT_EQ(ConsoleTest::field(f, width), want) << what;
    }
}

TEST_P(CommandLoopTest, KeysGiveValuesAndFields) {
    const Scenario& s = GetParam();
    type_keys(s.keys);
    // False means that the keys ran out while the program was still waiting; true is kept for a
    // confirmed quit.
    EXPECT_FALSE(run_program());
    EXPECT_TRUE(keys.script_done());
    EXPECT_EQ(dev, s.dev);
    // -0.0 compares equal to 0.0, so the check of dev above cannot see a negative zero. The entry
    // "d-0" must leave a plain zero, or a sign could turn up on the screen.
    EXPECT_FALSE(std::signbit(dev));
    EXPECT_EQ(mod, s.mod);
    EXPECT_EQ(mult, s.mult);
    EXPECT_EQ(frq, s.frq);
    EXPECT_EQ(keys.bells(), s.bells);
    expect_text(s.dev_field, layout::DEV_FIELD, 11, "deviation field");
    expect_text(s.osc_field, layout::OSC_FIELD, 0, "oscillator field");
    expect_text(s.car_field, layout::CARRIER_FIELD, 0, "carrier field");
    expect_text(s.mult_field, layout::MULT_FIELD, 0, "mult field");
    if (s.heading != nullptr) {
        // Characters 0 to 4 are the percentage, 5 is the bar, and the deviation starts at 6. On
        // the screen the two lie 62 columns apart, with the fixed heading text between them.
        const std::string h = s.heading;
        EXPECT_EQ(text_at(layout::HEADING.x + 3, layout::HEADING.y, 5), h.substr(0, 5)) << "percentage";
        EXPECT_EQ(text_at(layout::HEADING.x + 65, layout::HEADING.y, 6), h.substr(6)) << "deviation";
    }
    EXPECT_EQ(text_at(1, 25, 8), "SELECT: ");
    // The cursor must be waiting in the select prompt's answer position, not just after its text.
    EXPECT_EQ(cursor_x(), 78);
}

// The scenario's name becomes part of the test's name, so names must be unique and hold only
// characters that GoogleTest accepts there, such as letters and digits.
INSTANTIATE_TEST_SUITE_P(Commands, CommandLoopTest, ::testing::ValuesIn(SCENARIOS),
                         [](const auto& info) { return std::string(info.param.name); });

// A key script and whole rows of the screen after it, trailing blanks left
// off: what a value wider than its field leaves when a narrower one follows,
// or when a refusal blanks the field.
struct RowsAfterKeys {
    const char* name;
    std::string keys;
    int bells;
    // Only the rows listed are checked. A text may have at most 80 characters, since the test pads
    // it to the full width with an unsigned subtraction.
    std::vector<std::pair<int, std::string>> rows;  // row number, its text
};

void PrintTo(const RowsAfterKeys& c, std::ostream* os) { print_case(os, c.name, c.keys); }

// Row 5 when the deviation is zero: the table then shows modulation indexes instead of
// frequencies.
const char* const INDEX_ROW_5 = "| --------- Frequency Modulation Indexes for Bessel Function NULLS --------- |";
// The second column has no label here; once a multiplier is set in the frequency view it reads "AT
// OSC".
const char* const LABEL_ROW_7 = "| NULL |         |  ---------------------  SIDEBANDS  ---------------------  |";
// Row 3 with no value in it. The gap before "MULT:" is 19 columns: a leading blank and room for 18
// characters, which "1000000.000000 mHz" fills completely, so that it touches the next label.
const char* const BLANK_ROW_3 = "OSCILLATOR FREQ:                   MULT:        CARRIER FREQ:";

// 99.9999 rounds to 100.000, one column wider than usual, and row 5 then ends without its
// right-hand bar; the next two cases check that the bar returns. In the "AT OSC" column, 75 kHz at
// 50 % gives 37500 Hz; divided by 2.4048, the first zero of J0, and by the multiplier 12, that is
// 1299.47. Row 24 still shows 75.000 because it states the deviation for 100 %.
const RowsAfterKeys ROWS_AFTER_KEYS[] = {
    {.name = "RoundedUpDeviationTakesTheBorder",
     .keys = "d99.9999\r",
     .bells = 0,
     .rows = {{5, "|  <100.0 % Mod> Modulating Frequency (Hz) Nulls for DEVIATION of 100.000 kHz"},
              {24, "DEVIATION for 100.0 % Modulation: 100.000 kHz"}}},
    {.name = "NarrowerDeviationAfterItLeavesNothing",
     .keys = "d99.9999\rd5\r",
     .bells = 0,
     .rows = {{5, "|  <100.0 % Mod> Modulating Frequency (Hz) Nulls for DEVIATION of  5.000 kHz |"},
              {24, "DEVIATION for 100.0 % Modulation:  5.000 kHz"}}},
    {.name = "ZerosAfterTheRoundedUpDeviation",
     .keys = "d99.9999\rd0\r",
     .bells = 0,
     .rows = {{5, INDEX_ROW_5}, {7, LABEL_ROW_7}, {24, "DEVIATION for 100.0 % Modulation:  0.000 kHz"}}},
    {.name = "RefusedDevKeepsTheTableAndMultRedrawsIt",
     .keys = "d75\rd600\r%50\rm12\r",
     .bells = 1,
     .rows = {{3, "OSCILLATOR FREQ:                   MULT: 12     CARRIER FREQ:"},
              {5, "|  < 50.0 % Mod> Modulating Frequency (Hz) Nulls for DEVIATION of 37.500 kHz |"},
              {7, "| NULL | AT OSC  |  ---------------------  SIDEBANDS  ---------------------  |"},
              {10, "|  1   | 1299.47 |  815.56 |  608.49 |  489.80 |  411.82 |  356.27 |  314.51 |"},
              {24, "DEVIATION for 100.0 % Modulation: 75.000 kHz"}}},
    {.name = "WidestCarrierRunsToTheRowsEnd",
     .keys = "cm1000000\r",
     .bells = 0,
     .rows = {{3, "OSCILLATOR FREQ: 1000000.000000 mHzMULT:        CARRIER FREQ: 1000000.000000 mHz"},
              {4, "+------+---------------------------------------------------------------------+"}}},
    {.name = "RefusedCarrierAfterTheWidestLeavesNothing",
     .keys = "cm1000000\rcm0\r",
     .bells = 1,
     .rows = {{3, BLANK_ROW_3}}},
    {.name = "NarrowerCarrierAfterTheWidestLeavesNothing",
     .keys = "cm1000000\rch5\r",
     .bells = 0,
     .rows = {{3, "OSCILLATOR FREQ:           5 Hz    MULT:        CARRIER FREQ:           5 Hz"}}},
    {.name = "MultNarrowsTheOscillatorField",
     .keys = "cm1000000\rm2\r",
     .bells = 0,
     .rows = {{3, "OSCILLATOR FREQ: 500000.000000 mHz MULT:  2     CARRIER FREQ: 1000000.000000 mHz"}}},
    {.name = "EntriesNotANumberInFullChangeNothing",
     .keys = "d10\rck5\rm3\rd12,5\r%5k\rmabc\r",
     .bells = 3,
     .rows = {{3, "OSCILLATOR FREQ:       1.667 kHz   MULT:  3     CARRIER FREQ:       5.000 kHz"},
              {5, "|  <100.0 % Mod> Modulating Frequency (Hz) Nulls for DEVIATION of 10.000 kHz |"},
              {24, "DEVIATION for 100.0 % Modulation: 10.000 kHz"}}},
};

class RowsAfterKeysTest : public ConsoleTest, public ::testing::WithParamInterface<RowsAfterKeys> {};

TEST_P(RowsAfterKeysTest, ShowTheseRows) {
    const RowsAfterKeys& c = GetParam();
    type_keys(c.keys);
    EXPECT_FALSE(run_program());
    EXPECT_TRUE(keys.script_done());
    EXPECT_EQ(keys.bells(), c.bells);
    // Padding to 80 columns makes the comparison cover the blanks too, so leftovers of a wider
    // value to the right of the expected text fail the test.
    for (const auto& [y, text] : c.rows) EXPECT_EQ(row(y), text + std::string(80 - text.size(), ' ')) << "row " << y;
    EXPECT_EQ(text_at(1, 25, 8), "SELECT: ");
}

INSTANTIATE_TEST_SUITE_P(Fields, RowsAfterKeysTest, ::testing::ValuesIn(ROWS_AFTER_KEYS),
                         [](const auto& info) { return std::string(info.param.name); });

using LoopTest = ConsoleTest;

TEST_F(LoopTest, OnlyYesEndsTheProgramWithABlankScreen) {
    for (const char* keys_in : {"qy", "QY", "\ry", "\x1bY"}) {
        SCOPED_TRACE(shown_keys(keys_in));
        // Each pass needs a fresh program and fresh counters: the bell count below would otherwise
        // add up from one key pair to the next.
        restart();
        keys.type(keys_in);
        EXPECT_TRUE(run_program()) << keys_in;
        EXPECT_EQ(keys.bells(), 1);
        for (int y = 1; y <= 25; ++y) EXPECT_EQ(row(y), std::string(80, ' '));
        EXPECT_EQ(cursor_x(), 1);
        EXPECT_EQ(cursor_y(), 1);
        // Blanks in reverse video would pass the text check above, so the colour of the prompt row
        // is looked at separately.
        EXPECT_EQ(attr_at(1, 25), con::NORMAL);
    }
}

TEST_F(LoopTest, QuitPromptWaitsInsideItsBrackets) {
    keys.type("q");
    std::string prompt;
    int prompt_cursor = 0;
    // The prompt has to be caught while the program waits. Wait 1 is the select prompt, answered
    // by q; wait 2 is the quit prompt, where the script runs out.
    keys.on_wait = [&] {
        if (keys.waits() != 2) return;
        prompt = row(25);
        prompt_cursor = cursor_x();
    };
    EXPECT_FALSE(run_program());
    EXPECT_EQ(keys.waits(), 2);
    EXPECT_EQ(prompt, "DO YOU REALLY WANT TO QUIT <Y>es or <N>o? < >" + std::string(35, ' '));
    // The prompt is 45 characters long and ends in "< >", so the blank between the brackets is
    // column 44.
    EXPECT_EQ(prompt_cursor, 44);
}

TEST_F(LoopTest, KeysTypedAheadBelongToTheCommandAndTheRestIsDropped) {
    // paste makes all the keys available at once, whereas type hands them over one at a time as
    // the program asks. The deviation entry takes "d100" and Enter; "m5" and its Enter are
    // discarded, so mult stays 1.
    keys.paste("d100\rm5\r");  // the Mult keys are still waiting when the prompt returns
    EXPECT_FALSE(run_program());
    EXPECT_EQ(dev, 100.0);
    EXPECT_EQ(mult, 1);
    EXPECT_EQ(text_at(35, 24, 10), "100.00 kHz");
}

TEST_F(LoopTest, CarrierPromptsAndUnitSuffix) {
    keys.type("cm");
    std::string unit_prompt, entry_prompt;
    int unit_cursor = 0;
    // Wait 2 asks for the unit and wait 3 for the number. The script ends at wait 3, so the entry
    // prompt is still on the screen when the colours are checked after the run.
    keys.on_wait = [&] {
        if (keys.waits() == 2) {
            unit_prompt = row(25);
            unit_cursor = cursor_x();
        }
        if (keys.waits() == 3) entry_prompt = row(25);
    };
    run_program();
    EXPECT_EQ(unit_prompt.substr(0, 47), "CARRIER FREQUENCY in <H>z, <k>hz, or <m>Hz  < >");
    EXPECT_EQ(unit_cursor, 46);
    EXPECT_EQ(entry_prompt.substr(0, 33), "ENTER CARRIER FREQUENCY in mHz:  ");
    // "ENTER CARRIER FREQUENCY in mHz:" is 31 characters long, so column 31 holds its colon, the
    // last reverse cell, and column 32 the normal blank after it.
    EXPECT_EQ(attr_at(31, 25), con::REVERSE);
    EXPECT_EQ(attr_at(32, 25), con::NORMAL);
}

TEST_F(LoopTest, EntryPromptsAreReverseWithANormalBlankAfter) {
    struct Case {
        const char* key;
        const char* prompt;
    } cases[] = {
        {"d", "ENTER DEVIATION <0 to 500 kHz> for 100% Modulation: "},
        {"%", "ENTER BESSEL NULL MODULATION % <1 to 150>: "},
        {"m", "ENTER oscillator MULT factor < 1 to 50 >:"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        restart();
        keys.type(c.key);
        // Counts the trailing blank that the first two prompts carry, which is itself in reverse
        // video. The Mult prompt has none: its width is 41, the normal blank is column 42 and the
        // entry starts at 43.
        const int width = static_cast<int>(std::string(c.prompt).size());
        std::string prompt;
        int last_prompt_attr = 0, blank_attr = 0, entry_cursor = 0;
        keys.on_wait = [&] {
            if (keys.waits() != 2) return;
            prompt = row(25);
            last_prompt_attr = attr_at(width, 25);
            blank_attr = attr_at(width + 1, 25);
            entry_cursor = cursor_x();
        };
        EXPECT_FALSE(run_program());
        // Also proves that the hook reached the entry prompt; otherwise the values compared below
        // would be just their initial ones.
        EXPECT_EQ(keys.waits(), 2);
        EXPECT_EQ(prompt, c.prompt + std::string(80 - width, ' '));
        EXPECT_EQ(last_prompt_attr, con::REVERSE);
        EXPECT_EQ(blank_attr, con::NORMAL);
        EXPECT_EQ(entry_cursor, width + 2);
    }
}

TEST_F(LoopTest, BannerShowsForAFixedPauseAndDropsKeysPressedMeanwhile) {
    keys.type("v");
    std::string banner;
    // The select prompt overwrites row 25 when the pause is over, so the banner can be read only
    // during it.
    keys.on_pause = [&] { banner = row(25); };
    keys.paste("d7\r");  // arrives at the next prompt's wait, after the banner
    EXPECT_FALSE(run_program());
    EXPECT_EQ(keys.paused_ms(), 1500u);
    EXPECT_EQ(banner.substr(0, 7), "NULDEV ");
    EXPECT_NE(banner.find("2026"), std::string::npos);
    // The bell belongs to the v command: a valid deviation entry rings none, as DevAccepted shows.
    EXPECT_EQ(keys.bells(), 1);
    // Keys that arrive after the banner must still work; only those pressed during the pause are
    // dropped.
    EXPECT_EQ(dev, 7.0);
    EXPECT_EQ(text_at(1, 25, 8), "SELECT: ");
}

}  // namespace
