// The help viewer and NULDEV's help text, in-process on the in-memory console.
#include <cstdio>
#include <ostream>
#include <string>
#include <vector>

#include "console_fixture.h"
#include "toolkit.h"

namespace {

using Keys = std::vector<std::string>;

// A key that arrives as 0 and then code.
std::string ext(int code) { return std::string{'\0', static_cast<char>(code)}; }

const std::string ENTER = "\r", ESC = "\x1b";
const std::string HOME = ext(71), UP = ext(72), PGUP = ext(73), END = ext(79), DOWN = ext(80),
                  PGDN = ext(81);

// Four pages whose every line says which page and line it is and fills all
// 80 columns, so a wrap or scroll out of place shows at once.
struct TestText {
    char lines[4][24][81];
    TestText() {
        for (int p = 0; p < 4; ++p)
            for (int l = 0; l < 24; ++l)
                std::snprintf(lines[p][l], 81, "page %d line %-2d%66s", p + 1, l + 1, "|");
    }
};
const TestText TEXT;

// One run of the viewer: the chunks typed (each arrives at one wait), then Esc.
struct Case {
    const char* name;
    int last;
    Keys keys;
    int shown;    // index of the page on screen at the end
    int redraws;  // pages drawn after the opening one
    int bells;
};

void PrintTo(const Case& c, std::ostream* os) {
    *os << c.name << " (keys " << shown_chunks(c.keys) << ")";
}

const Case CASES[] = {
    {"EscAloneShowsPageOne", 3, {}, 0, 0, 0},
    {"EnterPagesOnToTheLast", 3, {ENTER, ENTER, ENTER}, 3, 3, 0},
    {"EnterOnTheLastPageStays", 3, {ENTER, ENTER, ENTER, ENTER, ENTER}, 3, 3, 2},
    {"DownAndPgDnPageOn", 3, {DOWN, PGDN}, 2, 2, 0},
    {"UpAndPgUpPageBack", 3, {"4", UP, PGUP}, 1, 3, 0},
    {"UpAndPgUpOnPageOneRing", 3, {UP, PGUP}, 0, 0, 2},
    {"HomeOnPageOneRings", 3, {HOME}, 0, 0, 1},
    {"HomeFromPageThree", 3, {"3", HOME}, 0, 2, 0},
    {"EndJumpsThenRings", 3, {END, END, DOWN}, 3, 1, 2},
    {"OneOnPageOneRedrawsWithoutBell", 3, {"1"}, 0, 1, 0},
    {"DigitsPickTheirPage", 3, {"3", "3", "2"}, 1, 3, 0},
    {"DigitsBeyondTheTextDoNothing", 3, {"5", "0", "9"}, 0, 0, 0},
    {"CapitalsShareThePagingCodes", 3, {"P", "Q", "I", "H", "O", "G"}, 0, 6, 0},
    {"LowerCaseLettersDoNothing", 3, {"p", "q", "i", "h", "o", "g"}, 0, 0, 0},
    {"ExtendedThirteenActsAsEnter", 3, {ext(13)}, 1, 1, 0},
    {"ExtendedDigitActsAsDigit", 3, {ext('4')}, 3, 1, 0},
    {"OtherKeysDoNothing", 3, {"a", " ", ext(59), "\x7f", "\xff"}, 0, 0, 0},
    {"KeysTypedAheadAreDropped", 3, {ENTER + ENTER + ENTER, ENTER + ESC}, 2, 2, 0},
    {"OnePageEveryPagingKeyRings", 0, {ENTER, DOWN, PGDN, UP, PGUP, HOME, END}, 0, 0, 7},
    {"OnePageOneRedraws", 0, {"1", "2"}, 0, 1, 0},
};

class HelpKeysTest : public ConsoleTest, public ::testing::WithParamInterface<Case> {
protected:
    // Cell (80,25) is left blank by a page and its status line; a mark put
    // there is erased only by the next page drawn.
    static con::Cell& mark() { return con::screen().cells[24][79]; }
};

TEST_P(HelpKeysTest, PagesRedrawsAndBells) {
    const Case& c = GetParam();
    for (const std::string& chunk : c.keys) keys.paste(chunk);
    keys.type(ESC);
    int draws = 0;
    bool cursor_shown = false;
    keys.on_wait = [&] {
        if (mark().ch != '#') ++draws;
        mark().ch = '#';
        if ((con::screen().cursor_start & con::CURSOR_HIDDEN) == 0) cursor_shown = true;
    };

    help(TEXT.lines, c.last);

    EXPECT_TRUE(keys.script_done());
    EXPECT_EQ(draws - 1, c.redraws);
    EXPECT_EQ(keys.bells(), c.bells);
    EXPECT_FALSE(cursor_shown) << "cursor visible while a page was shown";
    EXPECT_EQ(con::screen().cursor_start & con::CURSOR_HIDDEN, 0) << "cursor hidden after Esc";
    const std::string status = "[SCRN# " + std::to_string(c.shown + 1) + " of " + std::to_string(c.last + 1) + "]";
    EXPECT_EQ(text_at(1, 25, 14), status);
    for (int y = 1; y <= 24; ++y) EXPECT_EQ(row(y), TEXT.lines[c.shown][y - 1]) << "row " << y;
}

INSTANTIATE_TEST_SUITE_P(Keys, HelpKeysTest, ::testing::ValuesIn(CASES),
                         [](const auto& info) { return std::string(info.param.name); });

using HelpTest = ConsoleTest;

TEST_F(HelpTest, StatusLineOfPageTwoOfFour) {
    keys.type("2" + ESC);
    help(TEXT.lines, 3);

    const std::string shade(1, '\xB1');
    const std::string want = "[SCRN# 2 of 4]" + shade + "PRESS:" + shade + "<ENTER>" + shade + "<\x19>" + shade +
                             "<Pg Dn>" + shade + "<\x18>" + shade + "<Pg Up>" + shade + shade + shade +
                             "+++ <Esc> to EXIT +++" + shade + "  ";
    ASSERT_EQ(want.size(), 80u);
    for (int x = 1; x <= 80; ++x) {
        EXPECT_EQ(row(25)[x - 1], want[x - 1]) << "column " << x;
        EXPECT_EQ(attr_at(x, 25), x <= 78 ? con::REVERSE : con::NORMAL) << "column " << x;
    }
    for (int y = 1; y <= 24; ++y)
        for (int x = 1; x <= 80; ++x) ASSERT_EQ(attr_at(x, y), con::NORMAL) << x << "," << y;
    EXPECT_EQ(con::screen().attr, con::NORMAL);
}

TEST_F(HelpTest, EveryLineOfTheHelpTextIsEightyPrintableCharacters) {
    for (int p = 0; p < 4; ++p)
        for (int l = 0; l < 24; ++l) {
            const char* line = help_msg[p][l];
            for (int i = 0; i < 80; ++i)
                ASSERT_TRUE(line[i] >= 32 && line[i] <= 126) << "page " << p + 1 << " line " << l + 1 << " column " << i + 1;
            ASSERT_EQ(line[80], '\0') << "page " << p + 1 << " line " << l + 1;
        }
}

std::string padded(const std::string& text) { return text + std::string(80 - text.size(), ' '); }

// The lines of the help text whose wording or place is fixed.
TEST_F(HelpTest, FixedLinesOfTheHelpText) {
    auto line = [](int page, int l) { return std::string(help_msg[page - 1][l - 1]); };
    EXPECT_EQ(line(1, 1).substr(0, 44), "Find FM Modulation with Bessel Functions... ");
    EXPECT_NE(line(1, 1)[79], ' ') << "the notice ends at column 80";
    EXPECT_EQ(line(1, 2), padded(""));
    EXPECT_EQ(line(1, 3), padded(""));
    EXPECT_EQ(line(4, 1).substr(0, 13), "USING NULDEV:");
    EXPECT_EQ(line(4, 15), padded("To use it, SELECT the DATA item to ENTER/EDIT by PRESSing the <KEY>:"));
    EXPECT_EQ(line(4, 16), padded(""));
    const char* const legend[] = {
        "<D>eviation ------- ENTER a value between (0 and 500 kHz).",
        "<%> Mod     ------- ENTER a value between (1 and 150 %).",
        "<C>arrier Freq. --- SELECT <H>z, <k>Hz, or <m>Hz and ENTER Frequency.",
        "<M>ult      ------- ENTER a value between (1 and 50 times).",
        "<I>nfo      ------- READ this.",
        "<Q>uit      ------- QUIT and return to DOS.",
    };
    for (int i = 0; i < 6; ++i) EXPECT_EQ(line(4, 17 + i), padded("     " + std::string(legend[i]))) << 17 + i;
    EXPECT_EQ(line(4, 23), padded(""));
    EXPECT_NE(line(4, 24)[78], ' ') << "the sign-off ends at column 79";
    EXPECT_EQ(line(4, 24)[79], ' ');
}

// Info from the main screen and back, with each of its keys: the viewer
// shows NULDEV's help, and the main screen returns cell for cell.
TEST_F(HelpTest, InfoShowsTheHelpAndRestoresTheMainScreen) {
    for (const char* info_key : {"i", "I", "?", "/"}) {
        SCOPED_TRACE(info_key);
        restart();
        keys.type("d10\r");
        keys.type(info_key);
        keys.type("4" + ENTER);
        keys.type(ESC);
        std::vector<con::Screen> prompts;  // the screen at each select prompt
        std::vector<std::string> status;   // row 25 at each wait inside the viewer
        keys.on_wait = [&] {
            const std::string cmd = row(25);
            if (cmd.rfind("SELECT:", 0) == 0)
                prompts.push_back(con::screen());
            else if (cmd.rfind("[SCRN#", 0) == 0)
                status.push_back(cmd.substr(0, 14) + row(1).substr(0, 13));
        };

        EXPECT_FALSE(run_program());

        ASSERT_EQ(prompts.size(), 3u);  // before "d", before Info, after Esc
        EXPECT_EQ(status, (std::vector<std::string>{"[SCRN# 1 of 4]Find FM Modul", "[SCRN# 4 of 4]USING NULDEV:",
                                                    "[SCRN# 4 of 4]USING NULDEV:"}));
        const con::Screen& before = prompts[1];
        const con::Screen& after = prompts[2];
        for (int y = 0; y < con::ROWS; ++y)
            for (int x = 0; x < con::COLS; ++x) {
                ASSERT_EQ(after.cells[y][x].ch, before.cells[y][x].ch) << x + 1 << "," << y + 1;
                ASSERT_EQ(after.cells[y][x].attr, before.cells[y][x].attr) << x + 1 << "," << y + 1;
            }
        EXPECT_EQ(after.x, before.x);
        EXPECT_EQ(after.y, before.y);
        EXPECT_EQ(after.attr, before.attr);
        EXPECT_EQ(after.cursor_start, before.cursor_start);
        EXPECT_EQ(text_at(35, 24, 10), "10.000 kHz");
    }
}

}  // namespace
