// The view of the 25-row screen model on a terminal of 24 rows: which row is
// left out, and how rows and the cursor map between model and terminal.
#include <string>
#include <vector>

#include "console_fixture.h"
#include "view.h"

namespace {

using con::NO_ROW_LEFT_OUT;
using con::NO_VIEW;

// A model of blank rows with a mark in the rows named, cursor on row y.
struct Model {
    std::vector<int> marked;  // rows with an "x" in column 40
    std::vector<int> reverse; // rows whose blanks are in reverse video
    int y = 25;
};

con::Screen make(const Model& m) {
    con::Screen s{};
    for (auto& row : s.cells)
        for (con::Cell& cell : row) cell = {' ', con::NORMAL};
    for (int row : m.marked) s.cells[row - 1][39].ch = 'x';
    for (int row : m.reverse)
        for (con::Cell& cell : s.cells[row - 1]) cell.attr = con::REVERSE;
    s.x = 1;
    s.y = m.y;
    return s;
}

// Every row from..to.
std::vector<int> rows(int from, int to) {
    std::vector<int> r;
    for (int row = from; row <= to; ++row) r.push_back(row);
    return r;
}

TEST(RowLeftOut, TheFirstBlankRowBelowRowOneAtExactly24Rows) {
    struct Case {
        const char* name;
        Model model;
        int cols, rows;
        int left_out;
    } cases[] = {
        {"all blank", {}, 80, 24, 2},
        {"wider window", {}, 132, 24, 2},
        {"25 rows show everything", {}, 80, 25, NO_ROW_LEFT_OUT},
        {"more rows too", {rows(1, 25), {}, 25}, 200, 60, NO_ROW_LEFT_OUT},
        {"23 rows", {}, 80, 23, NO_VIEW},
        {"79 columns", {}, 79, 24, NO_VIEW},
        {"79 columns, 25 rows", {}, 79, 25, NO_VIEW},
        {"row 2 written", {{2}, {}, 25}, 80, 24, 3},
        {"blanks in reverse video are not blank", {{}, {2, 3}, 25}, 80, 24, 4},
        {"row 1 is never left out", {rows(2, 25), {}, 25}, 80, 24, NO_VIEW},
        {"only row 25 blank", {rows(1, 24), {}, 1}, 80, 24, 25},
        {"not the cursor's row", {{}, {}, 2}, 80, 24, 3},
        {"the only blank row holds the cursor", {rows(1, 24), {}, 25}, 80, 24, NO_VIEW},
    };
    for (const Case& c : cases)
        EXPECT_EQ(con::row_left_out(make(c.model), c.cols, c.rows), c.left_out) << c.name;
}

TEST(RowLeftOut, OnlyASpaceInTheNormalAttributeIsBlank) {
    for (const con::Cell cell : {con::Cell{0, con::NORMAL}, con::Cell{255, con::NORMAL}, con::Cell{' ', 0x00},
                                 con::Cell{' ', 0x0f}, con::Cell{' ', 0x17}}) {
        con::Screen s = make({});
        s.cells[1][79] = cell;
        EXPECT_EQ(con::row_left_out(s, 80, 24), 3) << int(cell.ch) << " " << int(cell.attr);
    }
}

TEST(ViewRows, TheTwentyFourTerminalRowsShowTheOtherRowsInOrder) {
    for (int left_out : {2, 7, 24, 25}) {
        std::vector<int> shown;
        for (int t = 1; t <= 24; ++t) shown.push_back(con::model_row(t, left_out));
        std::vector<int> expected = rows(1, 25);
        expected.erase(expected.begin() + (left_out - 1));
        EXPECT_EQ(shown, expected) << left_out;
        for (int row : expected) EXPECT_EQ(con::model_row(con::terminal_row(row, left_out), left_out), row);
        // The row left out maps where the row after it shows.
        EXPECT_EQ(con::terminal_row(left_out, left_out), left_out);
    }
    for (int row = 1; row <= 25; ++row) {
        EXPECT_EQ(con::terminal_row(row, NO_ROW_LEFT_OUT), row);
        EXPECT_EQ(con::model_row(row, NO_ROW_LEFT_OUT), row);
    }
}

// The text of row y of screen s.
std::string row_of(const con::Screen& s, int y) {
    std::string text;
    for (const con::Cell& cell : s.cells[y - 1]) text += static_cast<char>(cell.ch);
    return text;
}

// The program's own screens, at each wait for a key: the main screen leaves
// out row 2, each help page a blank line whose going joins no paragraphs.
using ProgramViewTest = ConsoleTest;

TEST_F(ProgramViewTest, EveryScreenHasARowToLeaveOut) {
    // Row 25's first words and the row left out, once for each run of waits
    // that show the same.
    std::vector<std::string> seen;
    keys.on_wait = [&] {
        const std::string now =
            row(25).substr(0, 14) + " " + std::to_string(con::row_left_out(con::screen(), 80, 24));
        if (seen.empty() || seen.back() != now) seen.push_back(now);
    };
    type_keys("d10\r%50\rcx" "ck1000\rm3\r" "i\r\r\r\x1b" "sNUL\x1b" "q");
    run_program();
    const std::vector<std::string> expected = {
        "SELECT: <D>ev, 2", "ENTER DEVIATIO 2", "SELECT: <D>ev, 2", "ENTER BESSEL N 2",
        "SELECT: <D>ev, 2", "CARRIER FREQUE 2", "SELECT: <D>ev, 2", "CARRIER FREQUE 2",
        "ENTER CARRIER  2", "SELECT: <D>ev, 2", "ENTER oscillat 2", "SELECT: <D>ev, 2",
        "[SCRN# 1 of 4] 2", "[SCRN# 2 of 4] 6", "[SCRN# 3 of 4] 7", "[SCRN# 4 of 4] 16",
        "SELECT: <D>ev, 2", "SAVE TO <DR:FI 2", "SELECT: <D>ev, 2", "DO YOU REALLY  2",
    };
    EXPECT_EQ(seen, expected);
}

// At 24 rows every paragraph of every help page still starts where the
// reader sees it: after a blank line, or by its indent. Page 4's paragraphs
// have no indent, so only a blank that leaves none of them joined may go.
TEST_F(ProgramViewTest, NoHelpPageLosesABreakBetweenParagraphs) {
    std::vector<con::Screen> pages;
    keys.on_wait = [&] {
        if (row(25).starts_with("[SCRN#") && (pages.empty() || row(25) != row_of(pages.back(), 25)))
            pages.push_back(con::screen());
    };
    type_keys("i\r\r\r\x1bq");
    run_program();
    ASSERT_EQ(pages.size(), 4u);
    for (std::size_t p = 0; p < pages.size(); ++p) {
        const con::Screen& page = pages[p];
        const int left_out = con::row_left_out(page, 80, 24);
        ASSERT_GE(left_out, 2) << "page " << p + 1;
        std::vector<std::string> shown;
        for (int t = 1; t <= 24; ++t) shown.push_back(row_of(page, con::model_row(t, left_out)));
        for (int t = 2; t <= 24; ++t) {
            const int r = con::model_row(t, left_out);
            if (!con::row_is_blank(page, r - 1) || con::row_is_blank(page, r)) continue;
            // Row r begins a paragraph on the full page.
            const bool after_blank = shown[t - 2] == std::string(80, ' ');
            const bool indented = shown[t - 1].starts_with(" ");
            EXPECT_TRUE(after_blank || indented)
                << "page " << p + 1 << ", row " << r << " joins the row above it: \"" << shown[t - 1] << '"';
        }
    }
}

}  // namespace
