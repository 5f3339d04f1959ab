// The real nuldev's bell comes after the screen it rings for, and with
// NO_COLOR it draws in the terminal's own colours.
#include <cctype>
#include <vector>

#include "nuldev_session.h"

namespace e2e {
namespace {

// What the command line shows at the moment a key's bell arrives.
struct BellCase {
    const char* name;
    int rows;                    // the window's rows
    std::vector<std::string> before;  // typed first, one at a time, each waited out
    std::string key;             // the key that rings
    std::string command_line;    // the last row of the window at the bell
};

void PrintTo(const BellCase& c, std::ostream* out) {
    std::vector<std::string> keys = c.before;
    keys.push_back(c.key);
    *out << c.name << " at " << c.rows << " rows (keys " << shown_chunks(keys) << ", the last rings)";
}

class BellTest : public NuldevTest, public ::testing::WithParamInterface<BellCase> {};

TEST_P(BellTest, TheScreenIsDrawnBeforeTheBellSounds) {
    const BellCase& c = GetParam();
    start("xterm-256color", "C.UTF-8", 80, c.rows);
    ASSERT_TRUE(pty.wait_for([&] { return pty.row(c.rows) == select_prompt_row(); })) << pty.text();
    for (const std::string& key : c.before) {
        pty.send(key);
        ASSERT_TRUE(pty.wait_idle()) << "after \"" << shown_keys(key) << "\"\n" << pty.text();
    }
    std::vector<std::string> at_bells;
    pty.look_at_each_bell([&] { at_bells.push_back(pty.row(c.rows)); });
    pty.send(c.key);
    ASSERT_TRUE(pty.wait_for([&] { return !at_bells.empty(); })) << "no bell\n" << pty.text();
    pty.look_at_each_bell(nullptr);
    EXPECT_EQ(at_bells.front(), padded(c.command_line));
}

const BellCase BELLS[] = {
    {"WrongUnitKey", 25, {"c"}, "x", "ENTER CARRIER FREQUENCY in "},
    {"WrongUnitKeyAt24Rows", 24, {"c"}, "x", "ENTER CARRIER FREQUENCY in "},
    // Quit clears the command line, rings, then asks.
    {"Quit", 25, {}, "q", ""},
    {"CannotSave", 25, {"s", "/nonexistent-nuldev/X"}, "\r",
     "!! CANNOT SAVE TO: /nonexistent-nuldev/X    !!"},
};

INSTANTIATE_TEST_SUITE_P(Keys, BellTest, ::testing::ValuesIn(BELLS),
                         [](const auto& info) { return std::string(info.param.name); });

// Whether bytes hold a select graphic rendition that sets a colour: a
// parameter of 30 to 49 or 90 to 107.
bool sets_a_colour(const std::string& bytes) {
    for (std::size_t at = bytes.find("\x1b["); at != std::string::npos; at = bytes.find("\x1b[", at + 1)) {
        std::size_t end = at + 2;
        while (end < bytes.size() && (std::isdigit(static_cast<unsigned char>(bytes[end])) || bytes[end] == ';' ||
                                      bytes[end] == ':'))
            ++end;
        if (end >= bytes.size() || bytes[end] != 'm') continue;
        int value = -1;
        for (std::size_t i = at + 2; i <= end; ++i) {
            if (std::isdigit(static_cast<unsigned char>(bytes[i]))) {
                value = (value < 0 ? 0 : value * 10) + (bytes[i] - '0');
                continue;
            }
            if ((value >= 30 && value <= 49) || (value >= 90 && value <= 107)) return true;
            value = -1;
        }
    }
    return false;
}

TEST(SetsAColour, FindsColourParametersOnly) {
    EXPECT_TRUE(sets_a_colour("a\x1b[37mb"));
    EXPECT_TRUE(sets_a_colour("\x1b[0;7;44m"));
    EXPECT_TRUE(sets_a_colour("\x1b[39;49m"));
    EXPECT_TRUE(sets_a_colour("\x1b[38:5:17m"));
    EXPECT_TRUE(sets_a_colour("\x1b[97m"));
    EXPECT_FALSE(sets_a_colour("\x1b[0;7m\x1b(B\x1b[m\x1b[1m"));
    EXPECT_FALSE(sets_a_colour("\x1b[?1049h\x1b[24;80H\x1b[37X"));
}

struct NoColorCase {
    const char* name;
    const char* value;  // NO_COLOR's value
    bool colours;       // whether the program still sets colours
};

void PrintTo(const NoColorCase& c, std::ostream* out) { *out << c.name << " (NO_COLOR=\"" << c.value << "\")"; }

class NoColorTest : public NuldevTest, public ::testing::WithParamInterface<NoColorCase> {
protected:
    // Every cell in the terminal's own colours, reverse exactly on row 25's
    // first `reverse_to` columns.
    void expect_default_colours(int reverse_to) const {
        int faults = 0;
        for (int y = 1; y <= 25 && faults < 5; ++y)
            for (int x = 1; x <= 80 && faults < 5; ++x) {
                const Cell cell = pty.cell(x, y);
                const bool reverse = y == 25 && x <= reverse_to;
                if (cell.fg.is_default && cell.bg.is_default && cell.reverse == reverse) continue;
                ADD_FAILURE() << "(" << x << "," << y << "): default colours " << cell.fg.is_default << "/"
                              << cell.bg.is_default << ", reverse " << cell.reverse;
                ++faults;
            }
    }
};

TEST_P(NoColorTest, DrawsInTheTerminalsOwnColoursWithReverseVideoForPrompts) {
    const NoColorCase& c = GetParam();
    Options options;
    options.env = terminal_env("xterm-256color", "C.UTF-8");
    options.env.push_back(std::string("NO_COLOR=") + c.value);
    pty.start({NULDEV_BINARY}, options);
    std::string output;
    pty.record_output(&output);
    ASSERT_TRUE(wait_for_screen(startup_screen()) && wait_for_select_prompt()) << pty.text();
    if (c.colours) expect_main_screen_colours();
    else expect_default_colours(79);

    pty.send("i");
    ASSERT_TRUE(wait_for_help_page(1)) << pty.text();
    if (c.colours) {
        for (int x = 1; x <= 80; ++x) EXPECT_EQ(pty.pc_attr(x, 25), x <= 78 ? 0x70 : 0x07) << x;
    } else {
        expect_default_colours(78);
    }
    pty.send("\x1b");
    ASSERT_TRUE(wait_for_screen(startup_screen())) << pty.text();
    quit();
    expect_terminal_restored();
    EXPECT_EQ(sets_a_colour(output), c.colours);
}

INSTANTIATE_TEST_SUITE_P(Values, NoColorTest,
                         ::testing::Values(NoColorCase{"Set", "1", false}, NoColorCase{"Empty", "", true}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace e2e
