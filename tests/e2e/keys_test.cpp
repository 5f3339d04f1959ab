// The keys a real terminal sends, as nuldev in a pseudo-terminal takes them:
// Alt+key in one burst as tmux sends it, a character of several UTF-8 bytes,
// and keys typed while the banner stands.
#include "nuldev_session.h"

namespace e2e {
namespace {

const std::string QUIT_ROW = "DO YOU REALLY WANT TO QUIT <Y>es or <N>o? < >";

// Waits until the program has rung `bells` times in all and is idle again.
[[nodiscard]] bool wait_for_bells(PtySession& pty, int bells) {
    return pty.wait_for([&] { return pty.bells() >= bells; }) && pty.wait_idle();
}

TEST_F(NuldevTest, AltYInOneBurstIsOneKeyThatRingsAtTheSelectPrompt) {
    start();
    ASSERT_TRUE(wait_for_select_prompt());
    ASSERT_TRUE(pty.wait_idle());
    const int bells = pty.bells();
    pty.send("\x1by");  // Esc and y in one write, as tmux sends Alt+Y
    ASSERT_TRUE(wait_for_bells(pty, bells + 1)) << pty.text();
    EXPECT_EQ(pty.bells(), bells + 1);
    expect_screen(startup_screen());
    EXPECT_EQ(pty.cursor().x, SELECT_X);
    // Esc, then y once the escape wait is over: the quit question, answered.
    pty.send("\x1b");
    ASSERT_TRUE(pty.wait_for_row(25, padded(QUIT_ROW))) << pty.text();
    pty.send("y");
    const auto status = pty.wait_exit();
    ASSERT_TRUE(status) << "still running after Esc, then y:\n" << pty.text();
    EXPECT_EQ(status->kind, Status::Exited) << describe(*status);
    EXPECT_EQ(status->code, 0);
}

TEST_F(NuldevTest, ACharacterOfSeveralBytesRingsOnceInAFullEntry) {
    start();
    ASSERT_TRUE(wait_for_select_prompt());
    pty.send("d");
    ASSERT_TRUE(pty.wait_for([&] { return pty.row(25).starts_with("ENTER DEVIATION"); })) << pty.text();
    pty.send("1\xc3\xa9" "0");  // é among the digits takes no room and rings nothing
    ASSERT_TRUE(pty.wait_for([&] { return pty.row(25).find(":  10") != std::string::npos; })) << pty.text();
    pty.send("00000000");
    ASSERT_TRUE(pty.wait_for([&] { return pty.row(25).find(":  1000000000") != std::string::npos; }))
        << pty.text();
    ASSERT_TRUE(pty.wait_idle());
    const int bells = pty.bells();
    pty.send("\xe2\x82\xac");  // € on a full line
    ASSERT_TRUE(wait_for_bells(pty, bells + 1)) << pty.text();
    EXPECT_EQ(pty.bells(), bells + 1);
    pty.send("\b\b\b\b\b\b\b\b\r");
    const Screen expected = screen_after_dev(10.0);
    ASSERT_TRUE(wait_for_screen(expected)) << pty.text();
}

TEST_F(NuldevTest, KeysTypedWhileTheBannerStandsAreDropped) {
    start();
    ASSERT_TRUE(wait_for_select_prompt());
    pty.send("v");
    ASSERT_TRUE(pty.wait_for([&] { return pty.row(25).starts_with("NULDEV  Bessel-null"); })) << pty.text();
    pty.send("d7\r");
    ASSERT_TRUE(wait_for_select_prompt()) << pty.text();
    ASSERT_TRUE(pty.wait_idle());
    expect_screen(startup_screen());
    enter_dev("10", 10.0);
    quit();
}

}  // namespace
}  // namespace e2e
