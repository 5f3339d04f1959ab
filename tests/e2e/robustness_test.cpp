// The real nuldev under abuse from outside: signals, hang-up, job control,
// Ctrl-C, and terminals that are too small or keep changing size.
#include <signal.h>
#include <sys/resource.h>

#include <functional>
#include <random>
#include <thread>

#include "nuldev_session.h"

namespace e2e {
namespace {

struct SignalCase {
    int sig;
    const char* name;
};

void PrintTo(const SignalCase& c, std::ostream* os) { *os << c.name << " (" << c.sig << ")"; }

class SignalTest : public NuldevTest, public ::testing::WithParamInterface<SignalCase> {};

TEST_P(SignalTest, EndsTheProgramWithTheTerminalRestored) {
    start();
    enter_dev("10", 10.0);
    pty.signal(GetParam().sig);
    const auto status = pty.wait_exit();
    ASSERT_TRUE(status) << "still running after " << GetParam().name << ":\n" << pty.text();
    EXPECT_TRUE(status->ended_by(GetParam().sig)) << describe(*status);
    expect_terminal_restored();
}

// Every signal whose default action ends the process and that tells of no
// fault inside it.
const SignalCase ENDING_SIGNALS[] = {
    {SIGTERM, "SIGTERM"}, {SIGHUP, "SIGHUP"},   {SIGINT, "SIGINT"},       {SIGQUIT, "SIGQUIT"},
    {SIGUSR1, "SIGUSR1"}, {SIGUSR2, "SIGUSR2"}, {SIGALRM, "SIGALRM"},     {SIGVTALRM, "SIGVTALRM"},
    {SIGPROF, "SIGPROF"}, {SIGIO, "SIGIO"},
#ifdef __linux__  // Linux's own: no SIGPWR or SIGSTKFLT on macOS or the BSDs, no real-time signals on macOS
    {SIGPWR, "SIGPWR"},   {SIGSTKFLT, "SIGSTKFLT"}, {SIGRTMIN, "SIGRTMIN"}, {SIGRTMAX, "SIGRTMAX"},
#endif
};
INSTANTIATE_TEST_SUITE_P(FromOutside, SignalTest, ::testing::ValuesIn(ENDING_SIGNALS),
                         [](const auto& info) { return std::string(info.param.name); });

// The signals of a fault inside the program: it dies of the signal itself,
// with the terminal put back first.
class CrashTest : public NuldevTest, public ::testing::WithParamInterface<SignalCase> {
protected:
    void SetUp() override {
        // No core files from the program.
        getrlimit(RLIMIT_CORE, &saved_);
        rlimit none = saved_;
        none.rlim_cur = 0;
        setrlimit(RLIMIT_CORE, &none);
    }
    void TearDown() override { setrlimit(RLIMIT_CORE, &saved_); }

private:
    rlimit saved_{};
};

TEST_P(CrashTest, DiesOfTheSignalWithTheTerminalRestored) {
    start();
    enter_dev("10", 10.0);
    pty.signal(GetParam().sig);
    const auto status = pty.wait_exit();
    ASSERT_TRUE(status) << "still running after " << GetParam().name << ":\n" << pty.text();
    EXPECT_EQ(status->kind, Status::Signalled) << describe(*status);
    EXPECT_EQ(status->signal, GetParam().sig) << describe(*status);
    expect_terminal_restored();
}

INSTANTIATE_TEST_SUITE_P(Faults, CrashTest,
                         ::testing::Values(SignalCase{SIGSEGV, "SIGSEGV"}, SignalCase{SIGABRT, "SIGABRT"},
                                           SignalCase{SIGBUS, "SIGBUS"}, SignalCase{SIGFPE, "SIGFPE"},
                                           SignalCase{SIGILL, "SIGILL"}, SignalCase{SIGSYS, "SIGSYS"},
                                           SignalCase{SIGTRAP, "SIGTRAP"}, SignalCase{SIGXCPU, "SIGXCPU"}),
                         [](const auto& info) { return std::string(info.param.name); });

// Waits, reading no output, until condition holds or the deadline passes.
bool wait_unread(const std::function<bool()>& condition, Duration deadline = DEFAULT_DEADLINE) {
    const auto end = Clock::now() + deadline;
    while (!condition()) {
        if (Clock::now() > end) return false;
        std::this_thread::sleep_for(Duration(1));
    }
    return true;
}

// A terminal that stops reading, as a stalled link: SIGTERM still ends the
// program at once, waiting at its prompt or stuck in a draw, and the
// terminal's modes are put back. What waits in the output queue is dropped,
// so that the restore fits: once the link reads again, the terminal has left
// the alternate screen and shows the cursor.
struct StallCase {
    const char* name;
    bool drawing;  // a key typed into the stalled terminal makes the program draw
};

void PrintTo(const StallCase& c, std::ostream* os) {
    *os << c.name << (c.drawing ? " (a key typed, the program drawing)" : " (the program waiting for a key)");
}

class StalledTerminalTest : public NuldevTest, public ::testing::WithParamInterface<StallCase> {};

TEST_P(StalledTerminalTest, SigtermEndsTheProgramWithinASecondWithItsModesRestored) {
    start();
    ASSERT_TRUE(wait_for_select_prompt());
    ASSERT_TRUE(pty.wait_idle());
    ASSERT_GT(pty.fill_output(), 0u);
    if (GetParam().drawing) {
        const std::uint64_t reads = pty.program_reads();
        pty.type_unread("d");
        // Once it has read the key, its next sleep is the draw's write.
        ASSERT_TRUE(wait_unread([&] { return pty.program_reads() > reads && pty.program_asleep(); }));
    }
    const auto sent = Clock::now();
    pty.signal(SIGTERM);
    ASSERT_TRUE(wait_unread([&] { return kill(pty.pid(), 0) != 0 || pty.status().ended(); }) ||
                pty.wait_exit())
        << "still running after SIGTERM";
    const auto took = std::chrono::duration_cast<Duration>(Clock::now() - sent);
    const auto status = pty.wait_exit();
    ASSERT_TRUE(status);
    EXPECT_TRUE(status->ended_by(SIGTERM)) << describe(*status);
    EXPECT_LT(took.count(), 1000) << "ms to end after SIGTERM";
    EXPECT_EQ(mode_differences(pty.initial_modes(), pty.modes()), "");
    EXPECT_FALSE(pty.nonblocking()) << "the terminal is left in non-blocking mode";
    EXPECT_FALSE(pty.alt_screen()) << "the restore did not reach the terminal";
    EXPECT_TRUE(pty.cursor().visible) << "the cursor is still hidden";
    RecordProperty("exit_ms", static_cast<int>(took.count()));
}

INSTANTIATE_TEST_SUITE_P(Stalls, StalledTerminalTest,
                         ::testing::Values(StallCase{"AtThePrompt", false}, StallCase{"InADraw", true}),
                         [](const auto& info) { return std::string(info.param.name); });

// A second SIGTERM while the first one's restore waits for a terminal
// stopped by flow control, as a user who gets no answer sends: the program
// still ends at once and leaves the terminal's file as it found it, in
// blocking mode.
TEST_F(NuldevTest, ASecondSigtermDuringTheRestoreLeavesTheTerminalAsFound) {
    start();
    ASSERT_TRUE(wait_for_select_prompt());
    ASSERT_TRUE(pty.wait_idle());
    pty.stop_output();
    const std::uint64_t reads = pty.program_reads();
    pty.signal(SIGTERM);
    // It has read the signal from its pipe; its next sleep is the restore's
    // wait for the terminal to take the restore bytes.
    ASSERT_TRUE(wait_unread([&] { return pty.program_reads() > reads && pty.program_asleep(); }));
    pty.signal(SIGTERM);
    ASSERT_TRUE(wait_unread([&] { return kill(pty.pid(), 0) != 0 || pty.status().ended(); }) ||
                pty.wait_exit())
        << "still running after two SIGTERMs";
    const auto status = pty.wait_exit();
    ASSERT_TRUE(status);
    EXPECT_TRUE(status->ended_by(SIGTERM)) << describe(*status);
    EXPECT_EQ(mode_differences(pty.initial_modes(), pty.modes()), "");
    EXPECT_FALSE(pty.nonblocking()) << "the terminal is left in non-blocking mode";
}

// Keys that arrive while the help page is still on its way to the terminal
// are typed ahead of it: dropped, as the keys typed before it.
TEST_F(NuldevTest, TheHelpViewerDropsKeysTypedBeforeItsPageIsOnTheTerminal) {
    start();
    ASSERT_TRUE(wait_for_select_prompt());
    ASSERT_TRUE(pty.wait_idle());
    ASSERT_GT(pty.fill_output(), 0u);
    const std::uint64_t reads = pty.program_reads();
    pty.type_unread("i");
    ASSERT_TRUE(wait_unread([&] { return pty.program_reads() > reads && pty.program_asleep(); }));
    const std::string page_down = "\x1b[6~";
    pty.type_unread(page_down);
    ASSERT_TRUE(wait_unread([&] { return pty.unread_input() >= page_down.size(); }));
    ASSERT_TRUE(wait_for_help_page(1)) << pty.text();
    EXPECT_EQ(pty.row(25), help_status_row(1, true));
    pty.send_key(VTERM_KEY_PAGEDOWN);  // a key typed once the page shows counts
    ASSERT_TRUE(wait_for_help_page(2)) << pty.text();
    pty.send("\x1b");
    ASSERT_TRUE(wait_for_select_prompt()) << pty.text();
    quit();
}

TEST_F(NuldevTest, ClosingTheTerminalEndsItWithinASecondWithoutSpinning) {
    start();
    enter_dev("10", 10.0);
    const auto closed = Clock::now();
    pty.hang_up();
    const auto status = pty.wait_exit();
    ASSERT_TRUE(status) << "still running after the hang-up";
    const auto took = std::chrono::duration_cast<Duration>(Clock::now() - closed);
    EXPECT_LT(took.count(), 1000) << "ms to end after the hang-up";
    EXPECT_LT(status->cpu_seconds, 0.25) << "processor time of the whole run";
    RecordProperty("exit_ms", static_cast<int>(took.count()));
    RecordProperty("cpu_ms", static_cast<int>(status->cpu_seconds * 1000));
}

TEST_F(NuldevTest, ALoneEscLeavesAnEntryAtOnce) {
    start();
    ASSERT_TRUE(wait_for_select_prompt());
    pty.send("d");
    ASSERT_TRUE(pty.wait_for([&] { return pty.row(25).starts_with("ENTER DEVIATION"); }));
    ASSERT_TRUE(pty.wait_idle());
    const int bells = pty.bells();
    const auto typed = Clock::now();
    pty.send("\x1b");
    ASSERT_TRUE(wait_for_select_prompt()) << pty.text();
    const auto took = std::chrono::duration_cast<Duration>(Clock::now() - typed);
    // The terminal waits a moment for the rest of a sequence; far less than a
    // second, even on a busy machine.
    EXPECT_LT(took.count(), 300) << "ms from Esc to the select prompt";
    EXPECT_EQ(pty.bells(), bells + 1);  // the empty entry is refused
    RecordProperty("esc_ms", static_cast<int>(took.count()));
}

TEST_F(NuldevTest, CtrlZSuspendsWithTheTerminalRestoredAndContinueBringsTheScreenBack) {
    start();
    enter_dev("10", 10.0);
    const Screen before = screen();
    const termios running_modes = pty.modes();
    pty.send("\x1a");
    ASSERT_TRUE(pty.wait_stopped()) << describe(pty.status()) << "\n" << pty.text();
    EXPECT_EQ(pty.status().signal, SIGTSTP);
    ASSERT_TRUE(pty.wait_for([&] { return !pty.alt_screen(); })) << "alternate screen kept";
    expect_terminal_restored();

    pty.signal(SIGCONT);
    ASSERT_TRUE(wait_for_screen(before) && wait_for_select_prompt()) << pty.text();
    EXPECT_TRUE(pty.alt_screen());
    EXPECT_EQ(mode_differences(running_modes, pty.modes()), "");
    expect_main_screen_colours();
    enter_dev("125", 125.0);  // and it still takes keys
    quit();
    expect_terminal_restored();
}

TEST_F(NuldevTest, CtrlCAtTheSelectPromptIsAKeyThatRings) {
    start();
    ASSERT_TRUE(wait_for_select_prompt());
    const int bells = pty.bells();
    pty.send("\x03");
    ASSERT_TRUE(pty.wait_for([&] { return pty.bells() > bells; })) << "no bell";
    EXPECT_EQ(pty.status().kind, Status::Running) << describe(pty.status());
    // The screen does not change: wait for the next select prompt's wait, as
    // keys typed before it are discarded.
    ASSERT_TRUE(pty.wait_idle());
    enter_dev("10", 10.0);
    EXPECT_EQ(pty.bells(), bells + 1);
}

struct SmallSize {
    int cols, rows;
};

void PrintTo(const SmallSize& s, std::ostream* os) { *os << s.cols << " x " << s.rows; }

class SmallTerminalTest : public NuldevTest, public ::testing::WithParamInterface<SmallSize> {
protected:
    std::string notice() const {
        return "this one is " + std::to_string(GetParam().cols) + " x " + std::to_string(GetParam().rows);
    }
    bool wait_for_notice() {
        return pty.wait_for([&] {
            const std::string t = pty.text();
            return t.find("80 x 24") != std::string::npos && t.find(notice()) != std::string::npos;
        });
    }
};

TEST_P(SmallTerminalTest, ShowsTheSizeNoticeAndGrowingBackShowsTheScreenAsItWas) {
    start();
    enter_dev("10", 10.0);
    const Screen before = screen();
    pty.resize(GetParam().cols, GetParam().rows);
    ASSERT_TRUE(wait_for_notice()) << pty.text();
    pty.resize(80, 25);
    ASSERT_TRUE(wait_for_screen(before)) << pty.text();
    expect_main_screen_colours();
    quit();
}

TEST_P(SmallTerminalTest, StartingSmallShowsTheNoticeThenTheStartUpScreen) {
    start("xterm-256color", "C.UTF-8", GetParam().cols, GetParam().rows);
    ASSERT_TRUE(wait_for_notice()) << pty.text();
    pty.resize(80, 25);
    ASSERT_TRUE(wait_for_screen(startup_screen())) << pty.text();
    quit();
}

INSTANTIATE_TEST_SUITE_P(Sizes, SmallTerminalTest,
                         ::testing::Values(SmallSize{80, 23}, SmallSize{79, 25}, SmallSize{79, 24},
                                           SmallSize{40, 12}),
                         [](const auto& info) {
                             return std::to_string(info.param.cols) + "x" + std::to_string(info.param.rows);
                         });

TEST_F(NuldevTest, AHundredRapidResizesCrashNothingAndLoseNoKeys) {
    start();
    ASSERT_TRUE(wait_for_select_prompt());
    pty.send("d");
    ASSERT_TRUE(pty.wait_for([&] { return pty.row(25).starts_with("ENTER DEVIATION"); }));
    std::mt19937 random(2026);
    std::uniform_int_distribution<int> cols(20, 160), rows(5, 60);
    const std::string typed = "125";
    for (int i = 0; i < 100; ++i) {
        pty.resize(cols(random), rows(random));
        if (i % 30 == 10) pty.send(typed.substr(i / 30, 1));
        pty.pump(Duration(0));
    }
    pty.resize(80, 25);
    pty.send("\r");
    ASSERT_TRUE(wait_for_screen(screen_after_dev(125.0))) << pty.text();
    EXPECT_EQ(pty.status().kind, Status::Running);
    quit();
    expect_terminal_restored();
}

}  // namespace
}  // namespace e2e
