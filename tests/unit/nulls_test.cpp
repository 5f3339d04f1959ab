// The null table in both views: heading, label, mult field and cells.
#include <string>

#include "console_fixture.h"

namespace {

class NullsTest : public ConsoleTest {
protected:
    // Shows the frame as at start-up, then fills the table for arg.
    void show(double arg, std::int16_t factor = 1, double percent = 100.0) {
        keys.paste("q");  // start-up then waits at the select prompt, where the script ends
        run_program();
        mult = factor;
        mod = percent;
        nulls(arg);
    }
    // The text of the cell of column k (0 carrier) and null j (1 to 7).
    static std::string cell(int k, int j) { return field(layout::cell(k, j - 1)); }
    static int decimals(const std::string& text) {
        const auto point = text.find('.');
        return static_cast<int>(text.find_last_of("0123456789") - point);
    }
};

const std::string INDEX_HEADING = " --------- Frequency Modulation Indexes for Bessel Function NULLS ---------";

TEST_F(NullsTest, FrequencyViews) {
    struct Case {
        double arg;
        std::int16_t mult;
        double mod;
        const char* heading;  // columns 2 to 77
        const char* label;    // columns 10 to 15
        const char* top_left;
        const char* third_sideband_null_1;
    } cases[] = {
        {10.0, 1, 100.0, "  <100.0 % Mod> Modulating Frequency (Hz) Nulls for DEVIATION of 10.000 kHz ",
         "AT DFM", " 4158.31 ", " 1567.36 "},
        {100.0, 1, 100.0, "  <100.0 % Mod> Modulating Frequency (Hz) Nulls for DEVIATION of 100.00 kHz ",
         "AT DFM", " 41583.1 ", " 15673.6 "},
        {750.0, 1, 150.0, "  <150.0 % Mod> Modulating Frequency (Hz) Nulls for DEVIATION of 750.00 kHz ",
         "AT DFM", "311873.0 ", "117551.9 "},
        {2.5, 12, 100.0, "  <100.0 % Mod> Modulating Frequency (Hz) Nulls for DEVIATION of  2.500 kHz ",
         "AT OSC", " 86.6314 ", " 32.6533 "},
        {1e-9, 1, 1.0, "  <  1.0 % Mod> Modulating Frequency (Hz) Nulls for DEVIATION of  0.000 kHz ",
         "AT DFM", "  0.0000 ", "  0.0000 "},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.heading);
        show(c.arg, c.mult, c.mod);
        EXPECT_EQ(field(layout::HEADING), c.heading);
        EXPECT_EQ(text_at(78, 5, 1), "|");
        EXPECT_EQ(field(layout::LABEL), std::string(c.label) + "  ");
        EXPECT_EQ(field(layout::MULT_FIELD), c.mult == 1 ? " 1" : "12");
        EXPECT_EQ(cell(0, 1), c.top_left) << c.arg;
        EXPECT_EQ(cell(3, 1), c.third_sideband_null_1) << c.arg;
        EXPECT_EQ(cell(5, 6), std::string(9, ' '));  // no value there: blank
        EXPECT_EQ(cell(3, 7), std::string(9, ' '));
        EXPECT_EQ(row(25), std::string(80, ' '));
        EXPECT_EQ(text_at(79, 10, 2), "  ");  // the widest cell stays inside the frame
    }
}

TEST_F(NullsTest, CellPrecisionThresholdsBelongToTheCoarserSide) {
    struct Case {
        double first_null_hz;
        int decimals;
    } cases[] = {{10000.0, 1}, {9999.0, 2}, {1000.0, 2}, {999.0, 3}, {100.0, 3}, {99.0, 4}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.first_null_hz);
        const double arg = c.first_null_hz * bessel[0][0] / 1000;
        ASSERT_EQ((arg * 1000) / bessel[0][0], c.first_null_hz);
        show(arg);
        EXPECT_EQ(decimals(cell(0, 1)), c.decimals) << c.first_null_hz;
        EXPECT_EQ(decimals(cell(6, 5)), c.decimals) << c.first_null_hz;
    }
}

TEST_F(NullsTest, HeadingPrecisionAndTheRoundUpThatTakesColumn78) {
    show(100.0);
    EXPECT_EQ(text_at(67, 5, 6), "100.00");
    show(99.9);
    EXPECT_EQ(text_at(67, 5, 6), "99.900");
    show(99.9996);
    EXPECT_EQ(text_at(67, 5, 12), "100.000 kHz ");  // over the border at column 78
}

// The border comes back under any heading that stops short of it, and the
// index heading leaves nothing of the longer one.
TEST_F(NullsTest, TheBorderComesBackAfterTheRoundUp) {
    const std::string frequency_row =
        "|  <100.0 % Mod> Modulating Frequency (Hz) Nulls for DEVIATION of 50.000 kHz |  ";
    const std::string index_row = "|" + INDEX_HEADING + " |  ";
    show(99.9996);
    nulls(50.0);
    EXPECT_EQ(row(5), frequency_row);
    nulls(99.9996);
    nulls(0.0);
    EXPECT_EQ(row(5), index_row);
}

TEST_F(NullsTest, ReturningToZeroRestoresTheIndexViewButKeepsTheMultField) {
    show(10.0, 7);
    nulls(0.0);
    EXPECT_EQ(field(layout::HEADING, 75), INDEX_HEADING);
    EXPECT_EQ(text_at(77, 5, 2), " |");
    EXPECT_EQ(field(layout::LABEL), std::string(8, ' '));
    EXPECT_EQ(field(layout::MULT_FIELD), " 7");
    EXPECT_EQ(cell(0, 1), " 2.404825");
    EXPECT_EQ(cell(6, 5), "23.586096");
    EXPECT_EQ(cell(6, 6), std::string(9, ' '));
    show(10.0);
    nulls(-1.0);  // anything not above 0 is the index view
    EXPECT_EQ(field(layout::HEADING, 75), INDEX_HEADING);
}

}  // namespace
