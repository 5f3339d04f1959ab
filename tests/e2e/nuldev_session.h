// What the end-to-end scenarios share: starting the real nuldev in a
// pseudo-terminal, the screens it must show, and checks of the terminal it
// leaves behind.
#pragma once

#include <gtest/gtest.h>

#include <array>
#include <string>

#include "pty_session.h"
#include "shown_keys.h"

namespace e2e {

using Screen = std::array<std::string, 25>;  // rows 1 to 25, each 80 columns

std::string padded(const std::string& text, std::size_t width = 80);

// A screen written out as rows of text, trailing blanks left off.
Screen golden_screen(const char* const (&rows)[25]);
// The start-up screen: the main frame, the Bessel zeros, the select prompt.
Screen startup_screen();
// The golden main screen after an accepted Dev of `khz` (10 or 125) at 100 %
// and factor 1.
Screen screen_after_dev(double khz);
// The select prompt row, and the help viewer's status line for page n of 4
// (with the stand-ins of the C locale when `utf8` is false).
std::string select_prompt_row();
std::string help_status_row(int page, bool utf8);

constexpr int SELECT_X = 78;  // the cursor at the select prompt, inside "< >"
constexpr int QUIT_X = 44;    // and at the quit confirmation

class NuldevTest : public ::testing::Test {
protected:
    void start(const std::string& term = "xterm-256color", const std::string& locale = "C.UTF-8",
               int cols = 80, int rows = 25, const std::string& cwd = "");
    // The terminal row that shows the command line: 25, or 24 in a window of 24 rows.
    int command_row() const;
    // Waits until the select prompt is shown with the cursor inside its "< >".
    [[nodiscard]] bool wait_for_select_prompt();
    [[nodiscard]] bool wait_for_screen(const Screen& expected, Duration deadline = DEFAULT_DEADLINE);
    // Waits until the help viewer shows page's status line on the command row
    // and waits for a key: it drops the keys that came before its page was on
    // the terminal, so a key typed the moment the page shows may be dropped.
    [[nodiscard]] bool wait_for_help_page(int page, bool utf8 = true);
    // Types a Dev entry from the select prompt and waits for its table.
    void enter_dev(const std::string& typed, double khz);
    // Types one command from the select prompt: its first key, then, once
    // the command line has changed, the rest; waits for the select prompt.
    void type_command(const std::string& keys);
    // Types "q" and "y" at the select prompt and expects a clean end with status 0.
    void quit();
    Screen screen() const;

    // Every row equal, with the differing rows in the message.
    void expect_screen(const Screen& expected) const;
    // The colours of the main screen: attribute 7 everywhere, 0x70 on row 25
    // columns 1 to `reverse_to`; on a terminal without colours, reverse video
    // exactly there.
    void expect_main_screen_colours(int reverse_to = 79, bool colours = true) const;
    // The terminal as the program found it: modes, alternate screen, cursor, pen.
    void expect_terminal_restored() const;

    PtySession pty;
};

}  // namespace e2e
