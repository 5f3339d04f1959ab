// The real nuldev under the common terminal types and locales, and its refusal
// of terminals it cannot use.
#include <cctype>

#include "nuldev_session.h"

namespace e2e {
namespace {

struct TerminalCase {
    const char* term;
    const char* locale;
    bool colours;  // false: the terminal shows reverse video but no colours
};

void PrintTo(const TerminalCase& t, std::ostream* os) {
    *os << "TERM=" << t.term << " LC_ALL=" << t.locale << (t.colours ? "" : " (no colours)");
}

class TerminalTest : public NuldevTest, public ::testing::WithParamInterface<TerminalCase> {};

TEST_P(TerminalTest, StartUpDevEntryAndHelpStatusLine) {
    const TerminalCase& t = GetParam();
    const bool utf8 = std::string(t.locale) != "C";
    start(t.term, t.locale);
    ASSERT_TRUE(wait_for_screen(startup_screen())) << pty.text();
    expect_main_screen_colours(79, t.colours);

    enter_dev("10", 10.0);
    expect_main_screen_colours(79, t.colours);
    const Screen before = screen();

    pty.send("i");
    ASSERT_TRUE(wait_for_help_page(1, utf8)) << pty.text();
    pty.send_key(VTERM_KEY_DOWN);  // encoded as this terminal's cursor key mode asks
    ASSERT_TRUE(wait_for_help_page(2, utf8)) << pty.text();
    pty.send_key(VTERM_KEY_UP);
    ASSERT_TRUE(wait_for_help_page(1, utf8)) << pty.text();
    pty.send("\x1b");
    ASSERT_TRUE(wait_for_screen(before)) << pty.text();
    quit();
    expect_terminal_restored();
}

const TerminalCase TERMINALS[] = {
    {"xterm-256color", "C.UTF-8", true}, {"xterm-256color", "C", true},
    {"screen", "C.UTF-8", true},         {"screen", "C", true},
    {"tmux-256color", "C.UTF-8", true},  {"tmux-256color", "C", true},
    {"linux", "C.UTF-8", true},          {"linux", "C", true},
    {"vt100", "C.UTF-8", false},         {"vt100", "C", false},
};

INSTANTIATE_TEST_SUITE_P(Types, TerminalTest, ::testing::ValuesIn(TERMINALS), [](const auto& info) {
    std::string name = std::string(info.param.term) + "_" + info.param.locale;
    for (char& c : name)
        if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
    return name;
});

class UnusableTerminalTest : public ::testing::TestWithParam<const char*> {};

// An empty name stands for TERM not set at all.
TEST_P(UnusableTerminalTest, GivesAnErrorAndStatus1AndWritesNothingToTheTerminal) {
    PtySession pty;
    Options options;
    options.env = terminal_env(GetParam(), "C.UTF-8");
    options.capture_stderr = true;
    pty.start({NULDEV_BINARY}, options);
    const auto status = pty.wait_exit();
    ASSERT_TRUE(status) << pty.text();
    EXPECT_EQ(status->kind, Status::Exited) << describe(*status);
    EXPECT_EQ(status->code, 1);
    EXPECT_NE(pty.stderr_text(), "");
    EXPECT_EQ(pty.bytes_received(), 0u) << pty.text();
    EXPECT_EQ(mode_differences(pty.initial_modes(), pty.modes()), "");
}

INSTANTIATE_TEST_SUITE_P(Terms, UnusableTerminalTest, ::testing::Values("", "dumb", "no-such-terminal"),
                         [](const auto& info) {
                             const std::string name = info.param;
                             return name.empty() ? std::string("unset")
                                                 : name == "dumb" ? name : std::string("unknown");
                         });

TEST(StandardInput, NotATerminalGivesAnErrorAndStatus1) {
    PtySession pty;
    Options options;
    options.env = terminal_env("xterm-256color", "C.UTF-8");
    options.stdin_null = true;
    options.capture_stderr = true;
    pty.start({NULDEV_BINARY}, options);
    const auto status = pty.wait_exit();
    ASSERT_TRUE(status) << pty.text();
    EXPECT_EQ(status->code, 1) << describe(*status);
    EXPECT_NE(pty.stderr_text(), "");
    EXPECT_EQ(pty.bytes_received(), 0u) << pty.text();
}

}  // namespace
}  // namespace e2e
