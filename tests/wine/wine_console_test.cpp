// nuldev.exe in a console under wine, driven as a user drives it: the
// screens it shows against the golden screens, Save Scrn's file and its
// capture to CON, the short windows, and the console it leaves behind.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "cp437.h"
#include "golden_screens.h"
#include "nuldev.h"
#include "tmux_console.h"
#include "utf8.h"

namespace {

using wine_test::TmuxConsole;
using Rows = std::vector<std::string>;

Rows golden_rows(const char* const (&rows)[25]) { return Rows(std::begin(rows), std::end(rows)); }

// Code page 437 text as the console shows it, in UTF-8.
std::string shown(const std::string& text) {
    std::string utf8;
    for (unsigned char code : text) {
        append_utf8(utf8, code == 0 ? U' ' : con::cp437_glyph(code));
    }
    return utf8;
}

// Help page n of 4: its 24 lines, then the status line.
Rows help_page(int n) {
    Rows rows;
    for (const char* line : help_msg[n - 1]) rows.push_back(shown(line));
    rows.push_back(shown("[SCRN# " + std::to_string(n) +
                         " of 4]\xB1PRESS:\xB1<ENTER>\xB1<\x19>\xB1<Pg Dn>\xB1<\x18>\xB1<Pg Up>"
                         "\xB1\xB1\xB1+++ <Esc> to EXIT +++\xB1"));
    return rows;
}

std::string read_file(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

class WineConsoleTest : public ::testing::Test {
protected:
    std::filesystem::path dir;

    // Each test in a fresh folder of its own, which its captures go to.
    void SetUp() override {
        dir = std::filesystem::path(NULDEV_WINE_SCRATCH) / ::testing::UnitTest::GetInstance()->current_test_info()->name();
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir);
    }
    void TearDown() override {
        console.reset();
        std::filesystem::remove_all(dir);
    }

    void start(int cols = 80, int rows = 25, const std::string& program = NULDEV_WINDOWS_EXE) {
        console = std::make_unique<TmuxConsole>(wine_test::wine_command({program}), cols, rows, dir.string());
    }
    std::string row(int n) const { return console->rows().at(static_cast<std::size_t>(n - 1)); }
    // The window's last row, where the command line is.
    std::string last_row() const { return console->rows().back(); }
    // Types a command's first key at the select prompt, waits for the
    // command line to change from it, then types the rest.
    void command(const std::string& first, const std::string& rest) {
        ASSERT_TRUE(console->wait_for([&] { return last_row().starts_with("SELECT:"); })) << console->text();
        console->type(first);
        ASSERT_TRUE(console->wait_for([&] { return !last_row().starts_with("SELECT:"); })) << console->text();
        console->type(rest);
    }
    void quit() {
        command("q", "y");
        ASSERT_TRUE(console->wait_for([&] { return console->exit_status().has_value(); })) << console->text();
        EXPECT_EQ(console->exit_status(), 0);
    }

    std::unique_ptr<TmuxConsole> console;
};

TEST_F(WineConsoleTest, StartsOnTheStartupScreenAndQuitsAfterTheConfirmation) {
    start();
    ASSERT_TRUE(console->wait_for_rows(golden_rows(golden::STARTUP))) << console->text();
    command("q", "n");
    ASSERT_TRUE(console->wait_for([&] { return row(25).starts_with("SELECT:"); })) << console->text();
    EXPECT_FALSE(console->exit_status().has_value());
    quit();
}

TEST_F(WineConsoleTest, EntriesShowTheirTables) {
    start();
    ASSERT_TRUE(console->wait_for_rows(golden_rows(golden::STARTUP))) << console->text();
    command("d", "10\r");
    ASSERT_TRUE(console->wait_for_rows(golden_rows(golden::DEV_10_KHZ))) << console->text();
    command("D", "125\r");
    ASSERT_TRUE(console->wait_for_rows(golden_rows(golden::DEV_125_KHZ))) << console->text();
    // A refused entry keeps the deviation in force.
    command("d", "75\r");
    ASSERT_TRUE(console->wait_for([&] { return row(5).find("75.000 kHz") != std::string::npos; })) << console->text();
    command("d", "600\r");
    ASSERT_TRUE(console->wait_for([&] { return row(25).starts_with("SELECT:"); })) << console->text();
    command("%", "50\r");
    ASSERT_TRUE(console->wait_for_rows(golden_rows(golden::DEV_75_KHZ_AT_50_PERCENT))) << console->text();
    quit();
}

// Home and End as tmux sends them reach wine's console without a key code;
// as xterm sends them they arrive as the keys. Every step turns the page:
// the viewer drops keys typed before its page is up, so a key that changes
// nothing (one that rings at either end, which the unit tests count) could
// not be waited for, and would take the next key with it.
TEST_F(WineConsoleTest, TheHelpPagesPageAndEscLeaves) {
    start();
    ASSERT_TRUE(console->wait_for_rows(golden_rows(golden::STARTUP))) << console->text();
    const struct {
        const char* keys;  // tmux key names, or text typed as it stands
        bool names;
        int page;
    } steps[] = {
        {"i", false, 1},       {"Enter", true, 2},    {"NPage", true, 3}, {"Down", true, 4}, {"Up", true, 3},
        {"PPage", true, 2},    {"\x1b[H", false, 1}, {"\x1b[F", false, 4}, {"2", false, 2},
    };
    for (const auto& step : steps) {
        SCOPED_TRACE(step.keys);
        if (step.names) console->press(step.keys);
        else console->type(step.keys);
        ASSERT_TRUE(console->wait_for_rows(help_page(step.page))) << console->text();
    }
    console->press("Escape");
    ASSERT_TRUE(console->wait_for_rows(golden_rows(golden::STARTUP))) << console->text();
    quit();
}

// The capture is the screen's text as the golden screen has it, CR LF ended.
TEST_F(WineConsoleTest, SaveScrnWritesRowsOneToTwentyFour) {
    start();
    ASSERT_TRUE(console->wait_for_rows(golden_rows(golden::STARTUP))) << console->text();
    command("s", "capture.txt\r");
    ASSERT_TRUE(console->wait_for([&] { return row(25).starts_with("SELECT:"); })) << console->text();
    std::string want;
    for (int y = 0; y < 24; ++y) want += golden::STARTUP[y] + std::string(80 - std::string(golden::STARTUP[y]).size(), ' ') + "\r\n";
    EXPECT_EQ(read_file(dir / "capture.txt"), want);
    ASSERT_TRUE(console->wait_for_rows(golden_rows(golden::STARTUP))) << console->text();
    quit();
}

// The capture lands on the console's own screen, scrolling it, and the
// program goes on, its screen drawn again. Under wine this cannot show the
// redraw itself: the scrolled capture is the screen's own text, one row
// down, and wine's console, drawing on the terminal as a stream, loses
// track of the terminal's first row when text scrolls it. Rows 2 to 25 are
// checked; the next test shows the back end is told.
TEST_F(WineConsoleTest, ACaptureToConRedrawsTheScreen) {
    start();
    command("d", "10\r");
    ASSERT_TRUE(console->wait_for_rows(golden_rows(golden::DEV_10_KHZ))) << console->text();
    command("s", "CON\r");
    const Rows want = golden_rows(golden::DEV_10_KHZ);
    ASSERT_TRUE(console->wait_for([&] {
        const Rows rows = console->rows();
        for (int y = 2; y <= 25; ++y)
            if (rows.at(y - 1) != want.at(y - 1) + std::string(80 - want.at(y - 1).size(), ' ')) return false;
        return true;
    })) << console->text();
    quit();
}

// Where there is a console to open, a capture to CON tells the back end
// that its screen was written over: the file service's test of it, run in
// the console.
TEST_F(WineConsoleTest, ACaptureToConTellsTheBackEndInARealConsole) {
    console = std::make_unique<TmuxConsole>(
        wine_test::wine_command({NULDEV_WINDOWS_BUILD "/tests/win32/windows_tests.exe",
                                 "--gtest_filter=WindowsSaveTest.ACaptureToConTellsTheBackEnd", "--gtest_color=no"}),
        80, 25, dir.string());
    ASSERT_TRUE(console->wait_for([&] { return console->exit_status().has_value(); })) << console->text();
    EXPECT_EQ(console->exit_status(), 0);
    EXPECT_NE(console->text().find("[  PASSED  ] 1 test."), std::string::npos) << console->text();
}

// As on a terminal: a window of 24 rows leaves out the blank row 2, and a
// narrower one shows what it needs.
TEST_F(WineConsoleTest, AWindowOf24RowsLeavesOutTheBlankRow) {
    start(80, 24);
    Rows want = golden_rows(golden::STARTUP);
    want.erase(want.begin() + 1);
    ASSERT_TRUE(console->wait_for_rows(want)) << console->text();
    quit();
}

TEST_F(WineConsoleTest, ANarrowWindowShowsTheSizeNotice) {
    start(79, 25);
    ASSERT_TRUE(console->wait_for([&] { return row(1).starts_with("NULDEV needs a window of 80 x 24 or more; this one is 79 x 25"); }))
        << console->text();
    console->type("q");
    console->type("y");
    ASSERT_TRUE(console->wait_for([&] { return console->exit_status().has_value(); })) << console->text();
    EXPECT_EQ(console->exit_status(), 0);
}

// The probe puts the console in a state of its own, runs nuldev.exe in it
// and checks, after the quit, every part of that state.
TEST_F(WineConsoleTest, QuitLeavesTheConsoleAsFound) {
    console = std::make_unique<TmuxConsole>(
        wine_test::wine_command({NULDEV_WINDOWS_BUILD "/console_probe.exe", NULDEV_WINDOWS_EXE}), 80, 25,
        dir.string());
    ASSERT_TRUE(console->wait_for_rows(golden_rows(golden::STARTUP))) << console->text();
    command("d", "10\r");
    ASSERT_TRUE(console->wait_for_rows(golden_rows(golden::DEV_10_KHZ))) << console->text();
    command("q", "y");
    ASSERT_TRUE(console->wait_for([&] { return console->exit_status().has_value(); })) << console->text();
    EXPECT_EQ(console->exit_status(), 0);
    EXPECT_NE(console->text().find("console probe: status 0, console as found"), std::string::npos) << console->text();
}

}  // namespace
