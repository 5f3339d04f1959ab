// The harness itself, against a tiny program of known behaviour.
#include <gtest/gtest.h>
#include <signal.h>

#include "pty_session.h"

namespace {

using e2e::PtySession;

e2e::Options fixture_options() {
    e2e::Options options;
    options.env = e2e::terminal_env("xterm-256color", "C.UTF-8");
    return options;
}

class PtySessionTest : public ::testing::Test {
protected:
    // The environment is replaced even when the caller gives options, so a test can fill in a bare
    // Options without setting one.
    void start(e2e::Options options = fixture_options()) {
        options.env = fixture_options().env;
        pty.start({PTY_FIXTURE}, options);
    }
    // Started and drawn: the first row shown and the cursor report answered.
    void start_drawn() {
        start();
        // The fixture draws row 3 last, after it has read the terminal's answer for row 2, so
        // seeing "size" means that rows 1 and 2 were sent before it.
        ASSERT_TRUE(pty.wait_for([&] { return pty.row(3).starts_with("size"); })) << pty.text();
    }
    PtySession pty;
};

TEST_F(PtySessionTest, ReadsTextColoursAndTerminalModes) {
    start_drawn();
    EXPECT_TRUE(pty.row(1).starts_with("grey on black reverse \u2592\u2191\u2193 ")) << pty.row(1);
    // Row 1 takes 13 columns for "grey on black", a blank, 7 for "reverse", a blank and 3 glyphs:
    // 25 in all, which leaves the cursor at column 26. The first glyph is therefore in column 23.
    EXPECT_EQ(pty.row(2).substr(0, 20), "cursor report 1;26  ");
    EXPECT_EQ(pty.row(3).substr(0, 10), "size 80x25");
    EXPECT_EQ(pty.cell(23, 1).ch, U'\u2592');
    // The fixture sets colours 37 and 40, that is foreground 7 on background 0, which makes 0x07.
    EXPECT_EQ(pty.pc_attr(1, 1), 0x07);
    EXPECT_EQ(pty.cell(1, 1).fg.index, 7);
    EXPECT_FALSE(pty.cell(1, 1).reverse);
    EXPECT_TRUE(pty.cell(15, 1).reverse);
    EXPECT_EQ(pty.pc_attr(15, 1), -1);  // reverse of the default colours
    EXPECT_TRUE(pty.alt_screen());
    EXPECT_FALSE(pty.cursor().visible);
    EXPECT_EQ(pty.cursor().y, 3);
    EXPECT_NE(e2e::mode_differences(pty.initial_modes(), pty.modes()), "");
    EXPECT_GT(pty.bytes_received(), 0u);
}

TEST_F(PtySessionTest, KeysBellsAndResizeReachTheProgram) {
    start_drawn();
    pty.send("b");
    pty.send_key(VTERM_KEY_UP);
    // The fixture adds each byte to one growing list, so this matches whether the keys arrive in
    // one read or several. It rings the bell before it redraws the list, so the count is settled
    // once the text shows.
    ASSERT_TRUE(pty.wait_for_text("keys 62 1b 5b 41")) << pty.text();
    EXPECT_EQ(pty.bells(), 1);
    pty.resize(100, 30);
    EXPECT_TRUE(pty.wait_for([&] { return pty.row(3).starts_with("size 100x30"); })) << pty.text();
    EXPECT_EQ(pty.row(3).size(), 100u);
}

// A resize that comes while the program is busy between two waits is seen at
// the next wait, not only after the next key.
TEST_F(PtySessionTest, AResizeWhileTheProgramIsBusyIsSeen) {
    start_drawn();
    pty.send("z");
    // The resize must fall within the fixture's 300 ms of work, so the test waits for "busy"
    // first. The 76 blanks fill the row to 80 columns.
    ASSERT_TRUE(pty.wait_for_row(5, "busy" + std::string(76, ' '))) << pty.text();
    pty.resize(90, 28);
    EXPECT_TRUE(pty.wait_for([&] { return pty.row(3).starts_with("size 90x28"); })) << pty.text();
}

TEST_F(PtySessionTest, ANormalEndGivesItsStatusAndTheRestoredTerminal) {
    start_drawn();
    pty.send("q");
    const auto status = pty.wait_exit();
    ASSERT_TRUE(status);
    EXPECT_EQ(status->kind, e2e::Status::Exited);
    EXPECT_EQ(status->code, 0);
    EXPECT_EQ(e2e::mode_differences(pty.initial_modes(), pty.modes()), "");
    EXPECT_FALSE(pty.alt_screen());
    EXPECT_TRUE(pty.cursor().visible);
    EXPECT_TRUE(pty.pen_is_default());
}

TEST_F(PtySessionTest, AnEndWithoutRestoringIsSeen) {
    start_drawn();
    pty.send("x");
    const auto status = pty.wait_exit();
    ASSERT_TRUE(status);
    EXPECT_EQ(status->code, 3);
    // On "x" the fixture returns without putting back its modes or leaving the alternate screen,
    // which shows that the checks used after a normal end can fail.
    EXPECT_NE(e2e::mode_differences(pty.initial_modes(), pty.modes()), "");
    EXPECT_TRUE(pty.alt_screen());
}

// The first two endings each use a session of their own, destroyed at the end of its block; the
// fixture's `pty` serves the stop and continue.
TEST_F(PtySessionTest, SignalsHangUpAndJobControl) {
    {
        PtySession p;
        p.start({PTY_FIXTURE}, fixture_options());
        ASSERT_TRUE(p.wait_for_text("size"));
        p.signal(SIGTERM);
        const auto status = p.wait_exit();
        ASSERT_TRUE(status);
        EXPECT_TRUE(status->ended_by(SIGTERM)) << e2e::describe(*status);
    }
    {
        PtySession p;
        p.start({PTY_FIXTURE}, fixture_options());
        ASSERT_TRUE(p.wait_for_text("size"));
        p.hang_up();
        const auto status = p.wait_exit();
        ASSERT_TRUE(status);
        // It sees the hang-up as the end of its input or as SIGHUP, whichever comes first.
        EXPECT_TRUE(status->code == 2 || status->ended_by(SIGHUP)) << e2e::describe(*status);
        // A program that kept polling a dead terminal would use up processor time, which this
        // limit catches.
        EXPECT_LT(status->cpu_seconds, 0.5);
    }
    start_drawn();
    // The fixture leaves ISIG on, so this byte becomes SIGTSTP and never reaches it as a key.
    pty.send("\x1a");  // Ctrl-Z: the line discipline stops the foreground job
    ASSERT_TRUE(pty.wait_stopped()) << e2e::describe(pty.status());
    EXPECT_EQ(pty.status().signal, SIGTSTP);
    pty.signal(SIGCONT);
    // The "q" is sent only once the program is known to run again.
    ASSERT_TRUE(pty.wait_continued());
    pty.send("q");
    ASSERT_TRUE(pty.wait_exit());
    EXPECT_EQ(pty.status().code, 0);
}

// With no terminal on standard input the fixture writes its message and returns 1 before it draws,
// so the terminal receives nothing.
TEST_F(PtySessionTest, StandardErrorCanBeCapturedAndStandardInputDetached) {
    e2e::Options options;
    options.stdin_null = true;
    options.capture_stderr = true;
    start(options);
    const auto status = pty.wait_exit();
    ASSERT_TRUE(status);
    EXPECT_EQ(status->code, 1);
    EXPECT_EQ(pty.stderr_text(), "pty_fixture: standard input is not a terminal\n");
    EXPECT_EQ(pty.bytes_received(), 0u);
}

}  // namespace
