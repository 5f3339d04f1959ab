// The real nuldev in a pseudo-terminal: its expected screens and checks.
#include "nuldev_session.h"

#include <algorithm>
#include <cstdio>

#include "golden_screens.h"

namespace e2e {

// Counts bytes, not columns, so text with multi-byte UTF-8 characters comes out too short on the
// screen. Text of `width` bytes or more comes back unchanged; the size test keeps the unsigned
// subtraction from wrapping round.
std::string padded(const std::string& text, std::size_t width) {
    return text + std::string(width > text.size() ? width - text.size() : 0, ' ');
}

std::string select_prompt_row() {
    return padded("SELECT: <D>ev, <%> Mod, <C>ar Freq, <M>ult, <S>ave Scrn, <I>nfo, or <Q>uit  < >");
}

// The pieces add up to exactly 80 columns for a one-digit page, ending in two blanks, so the row
// needs no padding. padded() would miscount here: each UTF-8 glyph is three bytes but one column.
std::string help_status_row(int page, bool utf8) {
    const std::string shade = utf8 ? "\u2592" : "#";
    const std::string down = utf8 ? "\u2193" : "v";
    const std::string up = utf8 ? "\u2191" : "^";
    return "[SCRN# " + std::to_string(page) + " of 4]" + shade + "PRESS:" + shade + "<ENTER>" +
           shade + "<" + down + ">" + shade + "<Pg Dn>" + shade + "<" + up + ">" + shade +
           "<Pg Up>" + shade + shade + shade + "+++ <Esc> to EXIT +++" + shade + "  ";
}

Screen golden_screen(const char* const (&rows)[25]) {
    Screen s;
    for (int y = 1; y <= 25; ++y) s[y - 1] = padded(rows[y - 1]);
    return s;
}

Screen startup_screen() { return golden_screen(golden::STARTUP); }

Screen screen_after_dev(double khz) {
    // Exact comparison works because callers pass the literals 10.0 and 125.0. With another value
    // the failure is recorded and 25 empty rows come back, which no 80-column screen equals.
    if (khz == 10.0) return golden_screen(golden::DEV_10_KHZ);
    if (khz == 125.0) return golden_screen(golden::DEV_125_KHZ);
    ADD_FAILURE() << "no golden screen for a deviation of " << khz << " kHz";
    return {};
}

void NuldevTest::start(const std::string& term, const std::string& locale, int cols, int rows,
                       const std::string& cwd) {
    Options options;
    options.cols = cols;
    options.rows = rows;
    options.env = terminal_env(term, locale);
    options.cwd = cwd;
    pty.start({NULDEV_BINARY}, options);
}

// A window of 24 rows gives 24; one of 30 rows still gives 25.
int NuldevTest::command_row() const { return std::min(pty.rows(), 25); }

bool NuldevTest::wait_for_select_prompt() {
    return pty.wait_for([&] {
        const Cursor c = pty.cursor();
        // The text alone is not enough: the row could be complete before the cursor has been moved
        // to its place.
        return pty.row(command_row()) == select_prompt_row() && c.x == SELECT_X && c.y == command_row();
    });
}

bool NuldevTest::wait_for_help_page(int page, bool utf8) {
    return pty.wait_for_row(command_row(), help_status_row(page, utf8)) && pty.wait_idle();
}

bool NuldevTest::wait_for_screen(const Screen& expected, Duration deadline) {
    return pty.wait_for([&] { return screen() == expected; }, deadline);
}

// Needs a window of at least 25 rows, as it looks for the question on row 25. A failed ASSERT
// returns from this helper only, so the calling test goes on.
void NuldevTest::enter_dev(const std::string& typed, double khz) {
    ASSERT_TRUE(wait_for_select_prompt()) << pty.text();
    pty.send("d");
    ASSERT_TRUE(pty.wait_for([&] { return pty.row(25).starts_with("ENTER DEVIATION"); }))
        << pty.text();
    pty.send(typed + "\r");
    const Screen expected = screen_after_dev(khz);
    // The screen comparison covers text only; the second wait adds the cursor's position, so that
    // the next key finds the prompt ready.
    ASSERT_TRUE(wait_for_screen(expected) && wait_for_select_prompt()) << pty.text();
}

// `keys` must hold at least one character, as substr(1) throws on an empty string.
void NuldevTest::type_command(const std::string& keys) {
    ASSERT_TRUE(wait_for_select_prompt()) << pty.text();
    pty.send(keys.substr(0, 1));
    // Without this wait, the one at the end could be met by the old prompt, still on the terminal
    // before the first key is handled.
    ASSERT_TRUE(pty.wait_for([&] { return pty.row(25) != select_prompt_row(); })) << pty.text();
    pty.send(keys.substr(1));
    ASSERT_TRUE(wait_for_select_prompt()) << pty.text();
}

void NuldevTest::quit() {
    ASSERT_TRUE(wait_for_select_prompt()) << pty.text();
    pty.send("q");
    ASSERT_TRUE(pty.wait_for([&] {
        return pty.row(command_row()) == padded("DO YOU REALLY WANT TO QUIT <Y>es or <N>o? < >") &&
               pty.cursor().x == QUIT_X && pty.cursor().y == command_row();
    })) << pty.text();
    pty.send("y");
    const auto status = pty.wait_exit();
    ASSERT_TRUE(status) << "still running after the quit:\n" << pty.text();
    // The kind is checked too, since an exit code means something only for a program that ended by
    // itself.
    EXPECT_EQ(status->kind, Status::Exited) << describe(*status);
    EXPECT_EQ(status->code, 0);
}

Screen NuldevTest::screen() const {
    Screen s;
    for (int y = 1; y <= 25; ++y) s[y - 1] = pty.row(y);
    return s;
}

void NuldevTest::expect_screen(const Screen& expected) const {
    // EXPECT rather than ASSERT, so that one run reports every row that differs.
    for (int y = 1; y <= 25; ++y) EXPECT_EQ(pty.row(y), expected[y - 1]) << "row " << y;
}

void NuldevTest::expect_main_screen_colours(int reverse_to, bool colours) const {
    // Stops after five faults, so that a wholly wrong screen does not print up to 2000 messages.
    int faults = 0;
    for (int y = 1; y <= 25 && faults < 5; ++y) {
        for (int x = 1; x <= 80 && faults < 5; ++x) {
            // With the default of 79, column 79 of row 25 must be 0x70 and column 80 must be 0x07
            // again.
            const bool reverse = y == 25 && x <= reverse_to;
            if (colours) {
                const int want = reverse ? 0x70 : 0x07;
                if (pty.pc_attr(x, y) == want) continue;
                ADD_FAILURE() << "attribute at (" << x << "," << y << ") is " << pty.pc_attr(x, y)
                              << ", not " << want;
            } else {
                if (pty.cell(x, y).reverse == reverse) continue;
                ADD_FAILURE() << "reverse video at (" << x << "," << y << ") is "
                              << pty.cell(x, y).reverse;
            }
            ++faults;
        }
    }
}

// Call it once the program has ended or stopped. It compares with the modes recorded at the start,
// so a test that puts other modes on the terminal must compare with those itself.
void NuldevTest::expect_terminal_restored() const {
    EXPECT_EQ(mode_differences(pty.initial_modes(), pty.modes()), "");
    EXPECT_FALSE(pty.nonblocking()) << "the terminal is left in non-blocking mode";
    EXPECT_FALSE(pty.alt_screen()) << "the alternate screen is still in use";
    EXPECT_TRUE(pty.cursor().visible) << "the cursor is still hidden";
    EXPECT_TRUE(pty.pen_is_default()) << "attributes are not reset";
}

}  // namespace e2e
