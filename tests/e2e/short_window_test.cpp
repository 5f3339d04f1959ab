// The real nuldev in a window of 80 x 24: the screen without its first blank
// row below row 1, the cursor where the screen has it, and the window resized
// between 24 and 25 rows in every state.
#include <vector>

#include "nuldev.h"
#include "nuldev_session.h"

namespace e2e {
namespace {

using Rows = std::vector<std::string>;

const std::string BLANK_ROW = padded("");
// The Dev prompt and the blank after it, where typing starts.
const std::string DEV_PROMPT = "ENTER DEVIATION <0 to 500 kHz> for 100% Modulation:  ";

// The 24 rows a window of 80 x 24 shows of screen s: all but row left_out.
Rows without_row(const Screen& s, int left_out) {
    Rows rows(s.begin(), s.end());
    rows.erase(rows.begin() + (left_out - 1));
    return rows;
}

class ShortWindowTest : public NuldevTest {
protected:
    Rows shown() const {
        Rows rows;
        for (int y = 1; y <= pty.rows(); ++y) rows.push_back(pty.row(y));
        return rows;
    }
    [[nodiscard]] bool wait_for_rows(const Rows& expected) {
        return pty.wait_for([&] { return shown() == expected; });
    }
    // Waits for the rows and the cursor at (x, y), shown or hidden.
    [[nodiscard]] bool wait_for(const Rows& expected, int x, int y, bool visible) {
        return pty.wait_for([&] {
            const Cursor c = pty.cursor();
            return shown() == expected && c.x == x && c.y == y && c.visible == visible;
        });
    }
    // Screen s with the cursor on row y and column x, as a window of 80 x 25
    // shows it, then as one of 80 x 24 without row left_out; ends at 24 rows.
    void expect_in_25_rows_and_back(const Screen& s, int left_out, int x, int y, bool visible) {
        pty.resize(80, 25);
        ASSERT_TRUE(wait_for(Rows(s.begin(), s.end()), x, y, visible)) << "at 80 x 25:\n" << pty.text();
        pty.resize(80, 24);
        ASSERT_TRUE(wait_for(without_row(s, left_out), x, y > left_out ? y - 1 : y, visible))
            << "back at 80 x 24:\n" << pty.text();
    }
    void quit_at_24_rows() {
        ASSERT_EQ(pty.rows(), 24);
        ASSERT_NO_FATAL_FAILURE(quit());
        expect_terminal_restored();
    }
};

TEST_F(ShortWindowTest, StartsWithTheStartUpScreenLessRow2AndItsColours) {
    start("xterm-256color", "C.UTF-8", 80, 24);
    ASSERT_TRUE(wait_for(without_row(startup_screen(), 2), SELECT_X, 24, true)) << pty.text();
    for (int y = 1; y <= 24; ++y)
        for (int x = 1; x <= 80; ++x)
            ASSERT_EQ(pty.pc_attr(x, y), y == 24 && x <= 79 ? 0x70 : 0x07) << x << "," << y;
    expect_in_25_rows_and_back(startup_screen(), 2, SELECT_X, 25, true);
    quit_at_24_rows();
}

TEST_F(ShortWindowTest, AnEntryIsTypedOnTheLastRowAndItsTableShows) {
    start("xterm-256color", "C.UTF-8", 80, 24);
    ASSERT_TRUE(wait_for(without_row(startup_screen(), 2), SELECT_X, 24, true)) << pty.text();
    pty.send("d");
    ASSERT_TRUE(pty.wait_for_row(24, padded(DEV_PROMPT))) << pty.text();
    pty.send("12");
    Screen typing = startup_screen();
    typing[24] = padded(DEV_PROMPT + "12");
    const int typing_x = static_cast<int>(DEV_PROMPT.size()) + 3;  // after "12"
    ASSERT_TRUE(wait_for(without_row(typing, 2), typing_x, 24, true)) << pty.text();
    expect_in_25_rows_and_back(typing, 2, typing_x, 25, true);

    pty.send("5\r");
    ASSERT_TRUE(wait_for(without_row(screen_after_dev(125.0), 2), SELECT_X, 24, true)) << pty.text();
    expect_in_25_rows_and_back(screen_after_dev(125.0), 2, SELECT_X, 25, true);
    quit_at_24_rows();
}

// A key typed into an entry sends its one cell and the cursor, not the rows
// of the view again: the view of 24 rows is drawn by its changes as the full screen is.
TEST_F(ShortWindowTest, AKeyTypedSendsOnlyWhatChanged) {
    start("xterm-256color", "C.UTF-8", 80, 24);
    ASSERT_TRUE(wait_for(without_row(startup_screen(), 2), SELECT_X, 24, true)) << pty.text();
    pty.send("d");
    ASSERT_TRUE(pty.wait_for_row(24, padded(DEV_PROMPT))) << pty.text();
    pty.send("12");
    ASSERT_TRUE(pty.wait_for_row(24, padded(DEV_PROMPT + "12"))) << pty.text();
    ASSERT_TRUE(pty.wait_idle());
    const std::size_t before = pty.bytes_received();
    pty.send("5");
    ASSERT_TRUE(pty.wait_for_row(24, padded(DEV_PROMPT + "125"))) << pty.text();
    ASSERT_TRUE(pty.wait_idle());
    // The digit, its pen and the cursor's moves: a few dozen bytes at most;
    // a row sent again would be 80 or more.
    EXPECT_LT(pty.bytes_received() - before, 40u);
    pty.send("\r");
    ASSERT_TRUE(wait_for(without_row(screen_after_dev(125.0), 2), SELECT_X, 24, true)) << pty.text();
    quit_at_24_rows();
}

// The help viewer's page n of 4 as a window of 80 x 25 shows it: the help
// text's 24 lines and the status line.
Screen help_page(int n) {
    Screen s;
    for (int line = 0; line < 24; ++line) s[line] = help_msg[n - 1][line];
    s[24] = help_status_row(n, true);
    return s;
}

// The row each page leaves out at 24 rows: a blank line whose going joins
// no paragraphs (on page 4, whose paragraphs have no indent, the one before
// the list of keys).
constexpr int HELP_ROW_LEFT_OUT[4] = {2, 6, 7, 16};
constexpr int HELP_CURSOR_X = 79;  // after the status line; hidden

TEST_F(ShortWindowTest, AllFourHelpPagesLeaveOutABlankLineThatJoinsNoParagraphs) {
    start("xterm-256color", "C.UTF-8", 80, 24);
    ASSERT_TRUE(wait_for(without_row(startup_screen(), 2), SELECT_X, 24, true)) << pty.text();
    pty.send("i");
    for (int page = 1; page <= 4; ++page) {
        SCOPED_TRACE("help page " + std::to_string(page));
        const int left_out = HELP_ROW_LEFT_OUT[page - 1];
        const Screen full = help_page(page);
        ASSERT_EQ(full[left_out - 1], BLANK_ROW);
        if (page > 1) {
            ASSERT_TRUE(pty.wait_idle());
            pty.send_key(VTERM_KEY_PAGEDOWN);
        }
        ASSERT_TRUE(wait_for(without_row(full, left_out), HELP_CURSOR_X, 24, false))
            << pty.text();
        for (int x = 1; x <= 80; ++x) EXPECT_EQ(pty.pc_attr(x, 24), x <= 78 ? 0x70 : 0x07) << x;
        expect_in_25_rows_and_back(full, left_out, HELP_CURSOR_X, 25, false);
        if (HasFatalFailure()) return;
    }
    // Back from page 4 to 2 at 25 rows (the viewer drops keys typed ahead of
    // a page), and down to 24 rows there.
    pty.resize(80, 25);
    pty.send_key(VTERM_KEY_UP);
    ASSERT_TRUE(wait_for_screen(help_page(3)) && pty.wait_idle()) << pty.text();
    pty.send_key(VTERM_KEY_UP);
    ASSERT_TRUE(wait_for_screen(help_page(2))) << pty.text();
    pty.resize(80, 24);
    ASSERT_TRUE(wait_for(without_row(help_page(2), 6), HELP_CURSOR_X, 24, false)) << pty.text();
    pty.send("\x1b");
    ASSERT_TRUE(wait_for(without_row(startup_screen(), 2), SELECT_X, 24, true)) << pty.text();
    quit_at_24_rows();
}

TEST_F(ShortWindowTest, At23RowsTheSizeNoticeStandsAndAt24TheScreenComesBack) {
    start("xterm-256color", "C.UTF-8", 80, 24);
    ASSERT_TRUE(wait_for(without_row(startup_screen(), 2), SELECT_X, 24, true)) << pty.text();
    pty.resize(80, 23);
    ASSERT_TRUE(pty.wait_for_row(1, padded("NULDEV needs a terminal of 80 x 24 or more; this one is 80 x 23")))
        << pty.text();
    pty.resize(80, 24);
    ASSERT_TRUE(wait_for(without_row(startup_screen(), 2), SELECT_X, 24, true)) << pty.text();
    quit_at_24_rows();
}

}  // namespace
}  // namespace e2e
