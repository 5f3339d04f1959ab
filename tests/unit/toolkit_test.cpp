// The toolkit's primitives and its line input.
#include <cstring>
#include <ostream>

#include "console_fixture.h"
#include "toolkit.h"

namespace {

using ToolkitTest = ConsoleTest;

// The raw start byte, including the 0x20 bit that hides the cursor.
int shape_start() { return con::screen().cursor_start; }

TEST_F(ToolkitTest, CursorOnAndOffChangeOnlyVisibility) {
    con::REGS regs{};
    regs.h.ah = 0x01;
    regs.h.ch = 3;
    regs.h.cl = 9;
    con::int86(0x10, &regs, &regs);
    curoff();
    EXPECT_EQ(shape_start(), 0x23);
    curoff();
    EXPECT_EQ(shape_start(), 0x23);
    curon();
    EXPECT_EQ(shape_start(), 3);
    EXPECT_EQ(con::screen().cursor_end, 9);
    curon();
    EXPECT_EQ(shape_start(), 3);
}

TEST_F(ToolkitTest, BeepRingsAndLeavesCursorAndScreen) {
    con::gotoxy(30, 12);
    beep();
    EXPECT_EQ(keys.bells(), 1);
    EXPECT_EQ(cursor_x(), 30);
    EXPECT_EQ(cursor_y(), 12);
    EXPECT_EQ(row(12), std::string(80, ' '));
}

TEST_F(ToolkitTest, PushAndPopRestoreTheLastSavedScreenWithAttributes) {
    rev_printf("first");
    con::gotoxy(10, 10);
    // Saving sends the cursor home but leaves the text on the screen.
    push_scrn();
    EXPECT_EQ(cursor_x(), 1);
    EXPECT_EQ(cursor_y(), 1);
    EXPECT_EQ(text_at(1, 1, 5), "first");
    con::clrscr();
    con::printf("second");
    push_scrn();  // replaces the first save
    con::clrscr();
    con::gotoxy(40, 20);
    // Restoring brings back text and attributes but not the cursor, which stays at (40, 20). There
    // is a single save slot, and a pop does not empty it, so the same screen can be restored
    // repeatedly.
    pop_scrn();
    EXPECT_EQ(text_at(1, 1, 6), "second");
    EXPECT_EQ(attr_at(1, 1), con::NORMAL);
    EXPECT_EQ(cursor_x(), 40);
    EXPECT_EQ(cursor_y(), 20);

    con::clrscr();
    rev_printf("rev");
    push_scrn();
    con::clrscr();
    pop_scrn();
    pop_scrn();  // the same save again
    EXPECT_EQ(text_at(1, 1, 3), "rev");
    EXPECT_EQ(attr_at(3, 1), con::REVERSE);
    EXPECT_EQ(attr_at(4, 1), con::NORMAL);
}

TEST_F(ToolkitTest, RevPrintfPrintsPercentAsItStandsAndEndsOnNormal) {
    // An attribute that is neither NORMAL nor REVERSE, to show that the call ends on NORMAL and
    // does not put back what was set before.
    con::textattr(0x1E);
    // The text is not taken as a format, so "%>" prints as it is. Its 12 characters leave the
    // cursor at column 13, and the two backspaces bring it to 11, the blank between the last
    // brackets.
    rev_printf("<%> Mod  < >\b\b");
    EXPECT_EQ(text_at(1, 1, 12), "<%> Mod  < >");
    EXPECT_EQ(cursor_x(), 11);
    EXPECT_EQ(attr_at(11, 1), con::REVERSE);
    EXPECT_EQ(con::screen().attr, con::NORMAL);
}

TEST_F(ToolkitTest, ClrCmdLineBlanksRow25InNormal) {
    con::gotoxy(1, 25);
    rev_printf("SELECT: something long");
    // Moved off row 25 so that the clearing cannot depend on where the cursor was.
    con::gotoxy(5, 5);
    clr_cmd_line();
    EXPECT_EQ(row(25), std::string(80, ' '));
    for (int x = 1; x <= 80; ++x) EXPECT_EQ(attr_at(x, 25), con::NORMAL);
    EXPECT_EQ(cursor_x(), 1);
    EXPECT_EQ(cursor_y(), 25);
}

TEST_F(ToolkitTest, ClrKybrdDropsWaitingBytesAndNeverWaits) {
    clr_kybrd();
    EXPECT_EQ(keys.waits(), 0);
    // The length is given because the NUL that begins the extended key would otherwise end the
    // string.
    keys.paste(std::string("ab\0H", 4));
    keys.type("z");
    con::getch();  // the paste arrives; 'a' taken
    // Drops the rest of the paste, b and both bytes of the extended key. The z has not arrived
    // yet, so it survives for the next read.
    clr_kybrd();
    EXPECT_EQ(con::getch(), 'z');
}

// get_kybrd: each case types keys one by one into a line of a given length.
struct LineCase {
    const char* name;
    std::string keys;
    int length;
    // Padded with blanks to the full length. After Esc it is all blanks, though the echo stays on
    // the screen.
    std::string buffer;  // without the NUL
    std::string echo;    // row 25 from column 1, trimmed
    int bells;
};

// GoogleTest calls this to show a failing case.
void PrintTo(const LineCase& c, std::ostream* os) { print_case(os, c.name, c.keys); }

class LineInputTest : public ConsoleTest, public ::testing::WithParamInterface<LineCase> {};

const std::string E = "\x1b";
const std::string BS = "\b";
// Both bytes of the arrow key; the explicit length keeps the leading NUL.
const std::string UP = std::string("\0H", 2);

// A key that finds the line full rings once and is dropped, so of 26 letters in a 24-character
// line the last two ring. Backspace and Enter still work there without a bell. With room left,
// arrows, control characters and high bytes are silently ignored, but 0x7F is stored. An arrow on
// a full line rings once, not once for each of its two bytes.
const LineCase LINE_CASES[] = {
    {"EnterFirst", "\r", 10, std::string(10, ' '), "", 0},
    {"DigitsThenEsc", "12" + E, 10, std::string(10, ' '), "12", 0},
    {"DigitsThenEnter", "123\r", 5, "123  ", "123", 0},
    {"FullLineRings", "12345678901\r", 10, "1234567890", "1234567890", 1},
    {"BackspaceOnFullLineThenRetype", "1234567890" + BS + "X\r", 10, "123456789X", "123456789X", 0},
    {"BackspaceAtZeroIsSilent", BS + BS + "7\r", 10, "7         ", "7", 0},
    {"BackspaceErases", "12" + BS + "\r", 10, std::string(10, ' ').replace(0, 1, "1"), "1", 0},
    {"ArrowWithRoomDoesNothing", "1" + UP + "2\r", 10, "12        ", "12", 0},
    {"ArrowOnFullLineRingsOnce", "12" + UP + "\r", 2, "12", "12", 1},
    {"ControlsAndHighBytesIgnoredWithRoom", "\t1\x01\xb1\x7f\r", 10, "1\x7f        ", "1\x7f", 0},
    {"ControlsAndHighBytesRingOnFullLine", "1\t\xb1\r", 1, "1", "1", 2},
    {"LeadingBlankKept", " 5\r", 10, " 5        ", " 5", 0},
    {"TwentyFourCharacterName", "abcdefghijklmnopqrstuvwxyz\r", 24, "abcdefghijklmnopqrstuvwx",
     "abcdefghijklmnopqrstuvwx", 2},
};

TEST_P(LineInputTest, FillsTheBufferEchoesAndRings) {
    const LineCase& c = GetParam();
    for (char k : c.keys) keys.type(std::string(1, k));
    char buffer[40];
    // Filled with a marker so that a write beyond the terminating NUL shows. The largest length,
    // 24, needs 26 bytes with the NUL and one marker.
    std::memset(buffer, 'Q', sizeof buffer);
    con::gotoxy(1, 25);
    get_kybrd(buffer, c.length);
    EXPECT_EQ(std::string(buffer, static_cast<std::size_t>(c.length)), c.buffer);
    EXPECT_EQ(buffer[c.length], '\0');
    EXPECT_EQ(buffer[c.length + 1], 'Q');  // nothing written past the line
    const std::string r = row(25);
    EXPECT_EQ(r.substr(0, r.find_last_not_of(' ') + 1), c.echo);
    // The cursor ends just after the echo: column 1 for an empty line, column 3 after " 5".
    EXPECT_EQ(cursor_x(), static_cast<int>(c.echo.size()) + 1);
    EXPECT_EQ(keys.bells(), c.bells);
    // The call must read up to the closing Enter or Esc and leave no key behind.
    EXPECT_TRUE(keys.script_done());
}

INSTANTIATE_TEST_SUITE_P(Keys, LineInputTest, ::testing::ValuesIn(LINE_CASES),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ToolkitTest, LineInputTakesKeysTypedAheadAndKeepsTheAttribute) {
    con::textattr(con::REVERSE);
    con::clrscr();
    con::textattr(con::NORMAL);
    // The whole paste arrives at once, yet input stops at Enter: the next read gets the l of "left
    // over".
    keys.paste("42\rleft over");
    char buffer[11];
    get_kybrd(buffer, 10);
    EXPECT_EQ(std::string(buffer), "42        ");
    EXPECT_EQ(attr_at(1, 1), con::REVERSE);  // echo is stream output
    EXPECT_EQ(con::getch(), 'l');
}

}  // namespace
