// The real nuldev in a real terminal emulator: key scripts against golden
// screens (the start-up screen, entries, refusals), Quit, the help viewer and
// the screen capture.
#include <stdlib.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "golden_screens.h"
#include "nuldev_session.h"

namespace e2e {
namespace {

// Waits for the whole screen first, so the colours and cursor are read from a finished draw.
// Cursor positions count from 1, like rows, so y 25 is the prompt on the last row.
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

TEST_F(NuldevTest, TheReadmesTenKilohertzScreenAndQuitRestoresTheTerminal) {
    start();
    type_command("d10\r");
    expect_screen(golden_screen(golden::DEV_10_KHZ));
    expect_main_screen_colours();
    quit();
    expect_terminal_restored();
}

// Commands typed one after another from the select prompt, the bells they
// give, and the golden screen, or golden rows, they leave.
struct KeyScript {
    const char* name;
    std::vector<std::string> commands;
    int bells = 0;
    // The 25 is part of the type, so a table with another number of rows does not compile. Null
    // skips the whole-screen comparison.
    const char* const (*screen)[25] = nullptr;       // the whole screen
    // Each pair is a row number, counted from 1, and its text, which is padded before it is
    // compared.
    std::vector<std::pair<int, std::string>> rows{};  // or these rows, trailing blanks left off
};

void PrintTo(const KeyScript& c, std::ostream* os) {
    *os << c.name << " (keys " << shown_chunks(c.commands) << ")";
}

const char* const BLANK_ROW_3 = "OSCILLATOR FREQ:                   MULT:        CARRIER FREQ:";

// A field left out keeps its default: no bells, no screen, no rows. In the first script 600 is
// over the prompt's limit of 500, so it rings once and 75 stays in force for the %50 that follows.
// Each name becomes part of a test's name, so it must be unique and hold no spaces or punctuation.
const KeyScript KEY_SCRIPTS[] = {
    {.name = "RefusedDevKeepsTheDeviationForTheNextMod",
     .commands = {"d75\r", "d600\r", "%50\r"},
     .bells = 1,
     .screen = &golden::DEV_75_KHZ_AT_50_PERCENT},
    {.name = "DevNotANumberInFullChangesNothing",
     .commands = {"d10\r", "d12,5\r", "d5k\r", "dabc\r"},
     .bells = 3,
     .screen = &golden::DEV_10_KHZ},
    {.name = "NarrowerDevAfterAWiderOneLeavesNothing",
     .commands = {"d99.9999\r", "d5\r"},
     .rows = {{5, "|  <100.0 % Mod> Modulating Frequency (Hz) Nulls for DEVIATION of  5.000 kHz |"},
              {24, "DEVIATION for 100.0 % Modulation:  5.000 kHz"}}},
    {.name = "RefusedCarrierAfterTheWidestLeavesNothing",
     .commands = {"cm1000000\r", "cm0\r"},
     .bells = 1,
     .rows = {{3, BLANK_ROW_3}, {4, "+------+---------------------------------------------------------------------+"}}},
    {.name = "MultFractionRefused", .commands = {"m2.5\r"}, .bells = 1, .rows = {{3, BLANK_ROW_3}}},
};

class KeyScriptTest : public NuldevTest, public ::testing::WithParamInterface<KeyScript> {};

TEST_P(KeyScriptTest, LeavesItsGoldenScreen) {
    const KeyScript& c = GetParam();
    start();
    for (const std::string& command : c.commands) {
        SCOPED_TRACE(shown_keys(command));
        // A fatal failure inside a helper returns only from the helper; without this wrapper the
        // script would type on after a failed command.
        ASSERT_NO_FATAL_FAILURE(type_command(command));
    }
    // An exact count, so a script that expects no bells also fails on a stray one.
    EXPECT_EQ(pty.bells(), c.bells);
    if (c.screen != nullptr) expect_screen(golden_screen(*c.screen));
    for (const auto& [y, text] : c.rows) EXPECT_EQ(pty.row(y), padded(text)) << "row " << y;
    // A refused entry must also end back at the select prompt, not stay open.
    EXPECT_EQ(pty.row(25), select_prompt_row());
}

INSTANTIATE_TEST_SUITE_P(Entries, KeyScriptTest, ::testing::ValuesIn(KEY_SCRIPTS),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(NuldevTest, HelpViewerShowsItsStatusLineAndEscBringsTheScreenBack) {
    start();
    enter_dev("10", 10.0);
    // Taken after the entry, so Esc has to bring back the 10 kHz table and not just the start-up
    // screen.
    const Screen before = screen();
    pty.send("i");
    ASSERT_TRUE(wait_for_help_page(1)) << pty.text();
    EXPECT_FALSE(pty.cursor().visible);
    for (int x = 1; x <= 80; ++x) EXPECT_EQ(pty.pc_attr(x, 25), x <= 78 ? 0x70 : 0x07) << x;
    pty.send_key(VTERM_KEY_PAGEDOWN);
    ASSERT_TRUE(wait_for_help_page(2)) << pty.text();
    pty.send("\x1b");
    ASSERT_TRUE(wait_for_screen(before) && wait_for_select_prompt()) << pty.text();
    expect_main_screen_colours();
    EXPECT_TRUE(pty.cursor().visible);
}

class SaveScrnTest : public NuldevTest {
protected:
    void SetUp() override {
        // mkdtemp writes the unique name over the X's, so it needs a buffer it may change.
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
    // Until the file exists, file_size reports an error through ec and returns a huge value, so
    // the wait goes on instead of throwing. The full size is 24 lines of 82 bytes, 1968.
    ASSERT_TRUE(pty.wait_for([&] {
        std::error_code ec;
        return std::filesystem::file_size(file, ec) == 1968 && pty.row(25) == select_prompt_row();
    })) << pty.text();
    std::ifstream in(file, std::ios::binary);
    const std::string bytes{std::istreambuf_iterator<char>(in), {}};
    ASSERT_EQ(bytes.size(), 1968u);
    for (int y = 1; y <= 24; ++y)
        EXPECT_EQ(bytes.substr(static_cast<std::size_t>(y - 1) * 82, 82), pty.row(y) + "\r\n") << "line " << y;
    // Ties the capture to known content, since the loop shows only that file and terminal agree.
    // Index 9 is row 10.
    EXPECT_EQ(pty.row(10), padded(golden::DEV_10_KHZ[9]));
}

}  // namespace
}  // namespace e2e
