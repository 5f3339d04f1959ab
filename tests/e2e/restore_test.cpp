// The terminal put back however the program ends or stops: by a signal while
// the help viewer hides the cursor, after Ctrl-Z, from the background, on
// terminals with and without an alternate screen; and the terminals it must
// refuse to start on.
#include <pty.h>
#include <signal.h>
#include <unistd.h>

#include <cctype>

#include "nuldev_session.h"

namespace e2e {
namespace {

// How the run is ended.
enum class End { Sigterm, Sighup, Crash, CtrlZThenSigterm, CtrlZThenSighup };

struct EndCase {
    const char* term;
    bool hides_cursor;  // the terminal type can hide the cursor (vt100 cannot)
    End end;
    const char* name;
};

void PrintTo(const EndCase& c, std::ostream* os) { *os << c.name << " under TERM=" << c.term; }

// The signal that ends the run.
int ending_signal(End end) {
    switch (end) {
        case End::Sighup:
        case End::CtrlZThenSighup: return SIGHUP;
        case End::Crash: return SIGSEGV;
        default: return SIGTERM;
    }
}

// The harness starts the program without core files, so the crash leaves none.
class EndWhileTheCursorIsHidden : public NuldevTest, public ::testing::WithParamInterface<EndCase> {};

TEST_P(EndWhileTheCursorIsHidden, LeavesTheCursorShownAndTheModesAsFound) {
    const EndCase& c = GetParam();
    Options options;
    options.env = terminal_env(c.term, "C.UTF-8");
    options.shell_takes_terminal = true;  // as bash does when its job stops
    pty.start({NULDEV_BINARY}, options);
    ASSERT_TRUE(wait_for_select_prompt()) << pty.text();
    pty.send("i");
    ASSERT_TRUE(wait_for_help_page(1)) << pty.text();
    if (c.hides_cursor) {
        ASSERT_FALSE(pty.cursor().visible) << "the help viewer shows the cursor";
    }

    const int sig = ending_signal(c.end);
    if (c.end == End::CtrlZThenSigterm || c.end == End::CtrlZThenSighup) {
        pty.send("\x1a");
        ASSERT_TRUE(pty.wait_stopped()) << describe(pty.status());
        // The shell's kill of a stopped job: the signal, then a continue.
        pty.signal(sig);
        pty.signal(SIGCONT);
    } else {
        pty.signal(sig);
    }
    const auto status = pty.wait_exit();
    ASSERT_TRUE(status) << "still running: " << describe(pty.status()) << "\n" << pty.text();
    if (c.end == End::Crash) {
        EXPECT_EQ(status->kind, Status::Signalled) << describe(*status);
        EXPECT_EQ(status->signal, sig) << describe(*status);
    } else {
        EXPECT_TRUE(status->ended_by(sig)) << describe(*status);
    }
    expect_terminal_restored();
}

std::vector<EndCase> end_cases() {
    const struct {
        const char* term;
        bool hides_cursor;
    } terms[] = {{"xterm-256color", true}, {"linux", true}, {"vt100", false}};
    const struct {
        End end;
        const char* name;
    } ends[] = {{End::Sigterm, "Sigterm"},
                {End::Sighup, "Sighup"},
                {End::Crash, "Sigsegv"},
                {End::CtrlZThenSigterm, "CtrlZThenSigterm"},
                {End::CtrlZThenSighup, "CtrlZThenSighup"}};
    std::vector<EndCase> cases;
    for (const auto& t : terms)
        for (const auto& e : ends) cases.push_back({t.term, t.hides_cursor, e.end, e.name});
    return cases;
}

INSTANTIATE_TEST_SUITE_P(Endings, EndWhileTheCursorIsHidden, ::testing::ValuesIn(end_cases()),
                         [](const auto& info) {
                             std::string name = std::string(info.param.name) + "_" + info.param.term;
                             for (char& ch : name)
                                 if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
                             return name;
                         });

// kill -TTIN or -TTOU stops the program as Ctrl-Z does, the terminal given
// back first, and a continue brings the screen back.
class StopSignalTest : public NuldevTest, public ::testing::WithParamInterface<int> {};

TEST_P(StopSignalTest, StopsWithTheTerminalRestoredAndContinueBringsTheScreenBack) {
    start();
    enter_dev("10", 10.0);
    const Screen before = screen();
    pty.signal(GetParam());
    ASSERT_TRUE(pty.wait_stopped()) << describe(pty.status());
    EXPECT_EQ(pty.status().signal, GetParam());
    ASSERT_TRUE(pty.wait_for([&] { return !pty.alt_screen(); })) << "alternate screen kept";
    expect_terminal_restored();
    pty.signal(SIGCONT);
    ASSERT_TRUE(wait_for_screen(before) && wait_for_select_prompt()) << pty.text();
    quit();
    expect_terminal_restored();
}

INSTANTIATE_TEST_SUITE_P(TtinAndTtou, StopSignalTest, ::testing::Values(SIGTTIN, SIGTTOU),
                         [](const auto& info) { return info.param == SIGTTIN ? "SIGTTIN" : "SIGTTOU"; });

// Started as a background job (`nuldev &`), it stops before it sends the
// terminal anything, as a program that reads the terminal does, and a kill
// then ends it.
TEST_F(NuldevTest, StartedInTheBackgroundItWaitsUntouchedAndAKillEndsIt) {
    Options options;
    options.env = terminal_env("xterm-256color", "C.UTF-8");
    options.background = true;
    pty.start({NULDEV_BINARY}, options);
    ASSERT_TRUE(pty.wait_stopped()) << describe(pty.status()) << "\n" << pty.text();
    EXPECT_EQ(pty.status().signal, SIGTTOU);
    pty.signal(SIGTERM);
    pty.signal(SIGCONT);
    const auto status = pty.wait_exit();
    ASSERT_TRUE(status) << "still running: " << describe(pty.status());
    EXPECT_TRUE(status->ended_by(SIGTERM)) << describe(*status);
    EXPECT_EQ(pty.bytes_received(), 0u) << pty.text();
    EXPECT_EQ(mode_differences(pty.initial_modes(), pty.modes()), "");
}

// SIGSTOP cannot be caught: while the program is stopped the shell puts its
// own modes on the terminal, as bash does for a stopped job. The continue
// takes the terminal again, modes and screen.
TEST_F(NuldevTest, AContinueAfterSigstopSetsTheProgramsModesAgain) {
    start();
    enter_dev("10", 10.0);
    const Screen before = screen();
    const termios running = pty.modes();
    pty.signal(SIGSTOP);
    ASSERT_TRUE(pty.wait_stopped()) << describe(pty.status());
    pty.set_modes(pty.initial_modes());
    pty.signal(SIGCONT);
    ASSERT_TRUE(pty.wait_for([&] { return mode_differences(running, pty.modes()).empty(); }))
        << mode_differences(running, pty.modes());
    ASSERT_TRUE(wait_for_screen(before)) << pty.text();
    enter_dev("125", 125.0);
    quit();
    expect_terminal_restored();
}

// Stopped by SIGSTOP, which leaves it no time to give the terminal back, and
// ended from the shell that took the terminal meanwhile (`kill %1`): the
// restore, made from the background, must not stop it again.
class KillAfterSigstopTest : public NuldevTest, public ::testing::WithParamInterface<int> {};

TEST_P(KillAfterSigstopTest, EndsItWithTheTerminalRestoredFromTheBackground) {
    Options options;
    options.env = terminal_env("xterm-256color", "C.UTF-8");
    options.shell_takes_terminal = true;
    pty.start({NULDEV_BINARY}, options);
    enter_dev("10", 10.0);
    pty.send("i");
    ASSERT_TRUE(wait_for_help_page(1)) << pty.text();
    pty.signal(SIGSTOP);
    ASSERT_TRUE(pty.wait_stopped()) << describe(pty.status());
    pty.signal(GetParam());
    pty.signal(SIGCONT);
    const auto status = pty.wait_exit();
    ASSERT_TRUE(status) << "still running: " << describe(pty.status());
    EXPECT_TRUE(status->ended_by(GetParam())) << describe(*status);
    expect_terminal_restored();
}

INSTANTIATE_TEST_SUITE_P(Kills, KillAfterSigstopTest, ::testing::Values(SIGTERM, SIGHUP),
                         [](const auto& info) { return info.param == SIGTERM ? "SIGTERM" : "SIGHUP"; });

// Stopped by SIGSTOP in the middle of a draw, on a terminal that takes no
// output, then continued in the background (`bg`) under `stty tostop`: the
// draw's write from the background stops it again, as it would any program,
// instead of being tried again for ever; `kill %1` then ends it.
TEST_F(NuldevTest, ContinuedInTheBackgroundInADrawUnderTostopItStopsAgain) {
    Options options;
    options.env = terminal_env("xterm-256color", "C.UTF-8");
    options.shell_takes_terminal = true;
    pty.start({NULDEV_BINARY}, options);
    ASSERT_TRUE(wait_for_select_prompt());
    ASSERT_TRUE(pty.wait_idle());
    ASSERT_GT(pty.fill_output(), 0u);
    pty.stop_output();
    const std::uint64_t reads = pty.program_reads();
    pty.type_unread("d");
    // Once it has read the key, its next sleep is the draw's write.
    ASSERT_TRUE(pty.wait_for([&] { return pty.program_reads() > reads && pty.program_asleep(); }, DEFAULT_DEADLINE,
                             Duration(1)));
    pty.signal(SIGSTOP);
    ASSERT_TRUE(pty.wait_stopped()) << describe(pty.status());
    termios shell = pty.modes();
    shell.c_lflag |= TOSTOP;
    pty.set_modes(shell);
    pty.signal(SIGCONT);
    ASSERT_TRUE(pty.wait_for([&] { return pty.status().kind == Status::Stopped && pty.status().signal == SIGTTOU; }))
        << describe(pty.status());
    pty.signal(SIGTERM);
    pty.signal(SIGCONT);
    const auto status = pty.wait_exit();
    ASSERT_TRUE(status) << "still running: " << describe(pty.status());
    EXPECT_TRUE(status->ended_by(SIGTERM)) << describe(*status);
    EXPECT_LT(status->cpu_seconds, 0.25) << "processor time of the whole run";
    EXPECT_EQ(mode_differences(pty.initial_modes(), pty.modes()), "");
}

// `nuldev &`, then `fg`: it starts once it has the terminal, and takes the
// modes the shell gives it then (here a user's erase key of Ctrl-H) as the
// ones to put back, not those the terminal had while the shell read the
// command line.
TEST_F(NuldevTest, StartedInTheBackgroundItStartsAtFgWithTheModesItFindsThen) {
    Options options;
    options.env = terminal_env("xterm-256color", "C.UTF-8");
    options.background = true;
    pty.start({NULDEV_BINARY}, options);
    ASSERT_TRUE(pty.wait_stopped()) << describe(pty.status());
    termios shell = pty.modes();
    shell.c_cc[VERASE] = 0x08;
    pty.set_modes(shell);
    pty.bring_to_foreground();
    ASSERT_TRUE(wait_for_screen(startup_screen()) && wait_for_select_prompt()) << pty.text();
    quit();
    EXPECT_EQ(mode_differences(shell, pty.modes()), "");
    EXPECT_FALSE(pty.alt_screen());
    EXPECT_TRUE(pty.cursor().visible);
}

// Ctrl-Z, then `bg`: continued without the terminal, it stops again before
// it draws or sets a mode; a kill then ends it.
TEST_F(NuldevTest, ContinuedInTheBackgroundAfterCtrlZItStopsAgainUntouched) {
    Options options;
    options.env = terminal_env("xterm-256color", "C.UTF-8");
    options.shell_takes_terminal = true;
    pty.start({NULDEV_BINARY}, options);
    enter_dev("10", 10.0);
    pty.send("\x1a");
    ASSERT_TRUE(pty.wait_stopped()) << describe(pty.status());
    ASSERT_TRUE(pty.wait_for([&] { return !pty.alt_screen(); })) << "alternate screen kept";
    const std::size_t bytes = pty.bytes_received();
    pty.signal(SIGCONT);
    ASSERT_TRUE(pty.wait_for([&] { return pty.status().kind == Status::Stopped && pty.status().signal == SIGTTOU; }))
        << describe(pty.status());
    pty.signal(SIGTERM);
    pty.signal(SIGCONT);
    const auto status = pty.wait_exit();
    ASSERT_TRUE(status) << "still running: " << describe(pty.status());
    EXPECT_TRUE(status->ended_by(SIGTERM)) << describe(*status);
    EXPECT_EQ(pty.bytes_received(), bytes) << pty.text();
    expect_terminal_restored();
}

// Standard input on another terminal than standard output: the modes saved
// and put back would be the wrong terminal's, so it refuses to start.
TEST(TwoTerminals, StandardInputOnAnotherTerminalIsRefusedWithAMessage) {
    int other_master = -1, other_slave = -1;
    ASSERT_EQ(openpty(&other_master, &other_slave, nullptr, nullptr, nullptr), 0);
    termios other_before{};
    tcgetattr(other_slave, &other_before);
    PtySession pty;
    Options options;
    options.env = terminal_env("xterm-256color", "C.UTF-8");
    options.stdin_path = ttyname(other_slave);
    options.capture_stderr = true;
    pty.start({NULDEV_BINARY}, options);
    const auto status = pty.wait_exit();
    ASSERT_TRUE(status) << pty.text();
    EXPECT_EQ(status->code, 1) << describe(*status);
    EXPECT_NE(pty.stderr_text().find("same terminal"), std::string::npos) << pty.stderr_text();
    EXPECT_EQ(pty.bytes_received(), 0u) << pty.text();
    EXPECT_EQ(mode_differences(pty.initial_modes(), pty.modes()), "");
    termios other_after{};
    tcgetattr(other_slave, &other_after);
    EXPECT_EQ(mode_differences(other_before, other_after), "");
    close(other_master);
    close(other_slave);
}

// Where the terminal has no alternate screen the last screen stays: Quit's
// cleared screen in the terminal's own colours, not painted light grey on
// black over a light background.
struct NoAltScreenCase {
    const char* term;
    bool alternate_screen;  // the terminal emulator's, whatever terminfo says
    const char* name;
};

void PrintTo(const NoAltScreenCase& c, std::ostream* os) {
    *os << "TERM=" << c.term << (c.alternate_screen ? "" : ", the alternate screen ignored");
}

class QuitWithoutAlternateScreen : public NuldevTest, public ::testing::WithParamInterface<NoAltScreenCase> {};

TEST_P(QuitWithoutAlternateScreen, LeavesTheScreenClearedInTheTerminalsOwnColours) {
    Options options;
    options.env = terminal_env(GetParam().term, "C.UTF-8");
    options.alternate_screen = GetParam().alternate_screen;
    pty.start({NULDEV_BINARY}, options);
    enter_dev("10", 10.0);
    quit();
    expect_terminal_restored();
    int faults = 0;
    for (int y = 1; y <= 25 && faults < 5; ++y) {
        for (int x = 1; x <= 80 && faults < 5; ++x) {
            const Cell cell = pty.cell(x, y);
            if (cell.ch == U' ' && cell.bg.is_default && !cell.reverse) continue;
            ADD_FAILURE() << "cell (" << x << "," << y << ") is not blank in the terminal's own background";
            ++faults;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Terminals, QuitWithoutAlternateScreen,
                         ::testing::Values(NoAltScreenCase{"linux", true, "Linux"},
                                           NoAltScreenCase{"screen", false, "ScreenWithoutAltscreen"}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace e2e

