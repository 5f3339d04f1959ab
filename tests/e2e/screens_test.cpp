// The real nuldev in a real terminal emulator: the start-up screen, a Dev
// entry, Quit, the help viewer and the screen capture.
#include <stdlib.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "nuldev_session.h"

namespace e2e {
namespace {

TEST_F(NuldevTest, StartUpScreenTextColoursAndCursor) {
    start();
    ASSERT_TRUE(wait_for_screen(startup_screen())) << pty.text();
    expect_main_screen_colours();
    EXPECT_TRUE(pty.alt_screen());
    const Cursor c = pty.cursor();
    EXPECT_TRUE(c.visible);
    EXPECT_EQ(c.x, SELECT_X);
    EXPECT_EQ(c.y, 25);
}

TEST_F(NuldevTest, DevEntryRedrawsTheTableAndQuitRestoresTheTerminal) {
    start();
    enter_dev("10", 10.0);
    const Screen expected = screen_after_dev(10.0);
    EXPECT_EQ(pty.row(5),
              padded("|  <100.0 % Mod> Modulating Frequency (Hz) Nulls for DEVIATION of 10.000 kHz |"));
    EXPECT_EQ(pty.row(10).substr(8, 9), " 4158.31 ");  // 10000 Hz / 2.404825
    expect_screen(expected);
    expect_main_screen_colours();
    quit();
    expect_terminal_restored();
}

TEST_F(NuldevTest, HelpViewerShowsItsStatusLineAndEscBringsTheScreenBack) {
    start();
    enter_dev("10", 10.0);
    const Screen before = screen();
    pty.send("i");
    ASSERT_TRUE(pty.wait_for_row(25, help_status_row(1, true))) << pty.text();
    EXPECT_FALSE(pty.cursor().visible);
    for (int x = 1; x <= 80; ++x) EXPECT_EQ(pty.pc_attr(x, 25), x <= 78 ? 0x70 : 0x07) << x;
    pty.send_key(VTERM_KEY_PAGEDOWN);
    ASSERT_TRUE(pty.wait_for_row(25, help_status_row(2, true))) << pty.text();
    pty.send("\x1b");
    ASSERT_TRUE(wait_for_screen(before) && wait_for_select_prompt()) << pty.text();
    expect_main_screen_colours();
    EXPECT_TRUE(pty.cursor().visible);
}

class SaveScrnTest : public NuldevTest {
protected:
    void SetUp() override {
        std::string name = (std::filesystem::temp_directory_path() / "nuldev-e2e-XXXXXX").string();
        ASSERT_NE(mkdtemp(name.data()), nullptr);
        dir = name;
    }
    void TearDown() override { std::filesystem::remove_all(dir); }
    std::filesystem::path dir;
};

TEST_F(SaveScrnTest, WritesTheRowsTheTerminalShows) {
    start("xterm-256color", "C.UTF-8", 80, 25, dir.string());
    enter_dev("10", 10.0);
    pty.send("s");
    ASSERT_TRUE(pty.wait_for(
        [&] { return pty.row(25).starts_with("SAVE TO <DR:FILENAME.EXT>: "); }))
        << pty.text();
    pty.send("CAPTURE.TXT\r");
    const auto file = dir / "CAPTURE.TXT";
    ASSERT_TRUE(pty.wait_for([&] {
        std::error_code ec;
        return std::filesystem::file_size(file, ec) == 1968 && pty.row(25) == select_prompt_row();
    })) << pty.text();
    std::ifstream in(file, std::ios::binary);
    const std::string bytes{std::istreambuf_iterator<char>(in), {}};
    ASSERT_EQ(bytes.size(), 1968u);
    for (int y = 1; y <= 24; ++y)
        EXPECT_EQ(bytes.substr((y - 1) * 82, 82), pty.row(y) + "\r\n") << "line " << y;
    EXPECT_EQ(pty.row(10).substr(8, 9), " 4158.31 ");
}

}  // namespace
}  // namespace e2e
