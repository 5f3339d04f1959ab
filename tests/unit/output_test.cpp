// Stream and direct output on the screen model: attributes, control
// characters, the wrap and the scroll; clearing, cursor moves and copies.
#include <cstring>

#include "console_fixture.h"

namespace {

using OutputTest = ConsoleTest;

TEST_F(OutputTest, StreamOutputKeepsEachCellsAttributeAndDirectOutputSetsIt) {
    // Clearing under REVERSE and then writing under NORMAL sets the two output paths apart. Cells
    // 1 and 2 come from printf and stay REVERSE, cells 3 and 4 come from cprintf and turn NORMAL,
    // and cell 5, written by neither, still shows the clear.
    con::textattr(con::REVERSE);
    con::clrscr();  // every cell reverse
    con::textattr(con::NORMAL);
    con::printf("ab");
    con::cprintf("cd");
    EXPECT_EQ(row(1).substr(0, 5), "abcd ");
    EXPECT_EQ(attr_at(1, 1), con::REVERSE);
    EXPECT_EQ(attr_at(2, 1), con::REVERSE);
    EXPECT_EQ(attr_at(3, 1), con::NORMAL);
    EXPECT_EQ(attr_at(4, 1), con::NORMAL);
    EXPECT_EQ(attr_at(5, 1), con::REVERSE);
}

TEST_F(OutputTest, ControlCharacters) {
    struct Case {
        const char* text;
        int x, y;           // cursor afterwards, starting at (5, 3)
        const char* row3;   // row 3 afterwards, trimmed
    } cases[] = {
        {"ab\ncd", 3, 4, "    ab"},
        {"ab\bX", 7, 3, "    aX"},
        {"\b\b\b\b\b\b\b\bZ", 2, 3, "Z"},  // never past column 1
        {"ab\rZ", 2, 3, "Z   ab"},
        {"a\ab", 7, 3, "    ab"},
    };
    // From column 5, "ab" fills columns 5 and 6. A newline then goes to column 1 of the next row,
    // so "cd" ends at column 3. A backspace moves without erasing, so X replaces the b in column
    // 6. Of the eight backspaces, four reach column 1 and the rest do nothing.
    for (const Case& c : cases) {
        SCOPED_TRACE("\"" + shown_keys(c.text) + "\"");
        con::clrscr();
        con::gotoxy(5, 3);
        con::printf("%s", c.text);
        EXPECT_EQ(cursor_x(), c.x) << c.text;
        EXPECT_EQ(cursor_y(), c.y) << c.text;
        const std::string r = row(3);
        EXPECT_EQ(r.substr(0, r.find_last_not_of(' ') + 1), c.row3) << c.text;
    }
}

// Both output paths must ring, hence two bells. The blank row shows that the bell character leaves
// no glyph behind.
TEST_F(OutputTest, BellRingsWithoutMovingTheCursor) {
    con::gotoxy(10, 10);
    con::printf("\a");
    con::cprintf("\a");
    EXPECT_EQ(keys.bells(), 2);
    EXPECT_EQ(cursor_x(), 10);
    EXPECT_EQ(row(10), std::string(80, ' '));
}

TEST_F(OutputTest, WrapsAfterColumn80AndScrollsPastRow25) {
    con::gotoxy(79, 1);
    // x and y take columns 79 and 80, and z wraps to column 1 of row 2, leaving the cursor at
    // column 2.
    con::printf("xyz");
    EXPECT_EQ(text_at(79, 1, 2), "xy");
    EXPECT_EQ(text_at(1, 2, 1), "z");
    EXPECT_EQ(cursor_x(), 2);

    con::clrscr();
    con::printf("top");
    con::gotoxy(1, 25);
    con::cprintf("bottom");
    // Set before the last character so that the row the scroll brings in can be told from the
    // cleared ones by its attribute.
    con::textattr(con::REVERSE);
    con::gotoxy(80, 25);
    con::printf("!");  // fills the last cell, then the screen scrolls
    EXPECT_EQ(cursor_x(), 1);
    EXPECT_EQ(cursor_y(), 25);
    EXPECT_EQ(row(1).substr(0, 3), "   ");
    EXPECT_EQ(text_at(1, 24, 6), "bottom");
    EXPECT_EQ(text_at(80, 24, 1), "!");
    EXPECT_EQ(row(25), std::string(80, ' '));
    EXPECT_EQ(attr_at(1, 25), con::REVERSE);  // the new row takes the current attribute
}

TEST_F(OutputTest, FputcIsStreamOutput) {
    con::textattr(con::REVERSE);
    // Only the low byte counts: 0x1B1 is written and returned as 0xB1, a positive value and not a
    // sign-extended char. The cell stays NORMAL although REVERSE is current.
    EXPECT_EQ(con::fputc(0x1B1, con::standard_output), 0xB1);
    EXPECT_EQ(text_at(1, 1, 1), "\xB1");
    EXPECT_EQ(attr_at(1, 1), con::NORMAL);
}

TEST_F(OutputTest, ClearingAndMoving) {
    con::printf("hello world");
    con::gotoxy(6, 1);
    con::textattr(con::REVERSE);
    // The erase starts at the cursor's own column and runs through column 80 in the current
    // attribute. Column 5 keeps its old attribute, and the cursor does not move.
    con::clreol();
    EXPECT_EQ(row(1).substr(0, 6), "hello ");
    EXPECT_EQ(attr_at(5, 1), con::NORMAL);
    EXPECT_EQ(attr_at(6, 1), con::REVERSE);
    EXPECT_EQ(attr_at(80, 1), con::REVERSE);
    EXPECT_EQ(cursor_x(), 6);

    // One position just outside each edge of the 80 by 25 screen. Such a move is ignored whole,
    // not clamped: the cursor stays at (6, 1) even though the other coordinate is valid.
    for (auto [x, y] : {std::pair{0, 5}, {81, 5}, {5, 0}, {5, 26}}) {
        SCOPED_TRACE("gotoxy(" + std::to_string(x) + ", " + std::to_string(y) + ")");
        con::gotoxy(x, y);
        EXPECT_EQ(cursor_x(), 6);
        EXPECT_EQ(cursor_y(), 1);
    }
    con::gotoxy(80, 25);
    EXPECT_EQ(con::wherex(), 80);
    EXPECT_EQ(con::wherey(), 25);
    // Setting the window, even to the full screen, sends the cursor home.
    con::window(1, 1, 80, 25);
    EXPECT_EQ(con::wherex(), 1);
    EXPECT_EQ(con::wherey(), 1);
}

TEST_F(OutputTest, GettextAndPuttextCopyTheWholeScreen) {
    con::textattr(con::REVERSE);
    con::printf("A");
    con::cprintf("B");
    // Two bytes a cell, character then attribute: 80 * 25 * 2 = 4000.
    unsigned char copy[4000];
    ASSERT_TRUE(con::gettext(1, 1, 80, 25, copy));
    // The literal is split because a hex escape takes every hex digit that follows, so "\x07B"
    // would be read as one escape.
    EXPECT_EQ(std::memcmp(copy, "A\x07" "B\x70 \x07", 6), 0);
    con::clrscr();
    ASSERT_TRUE(con::puttext(1, 1, 80, 25, copy));
    EXPECT_EQ(text_at(1, 1, 2), "AB");
    EXPECT_EQ(attr_at(2, 1), con::REVERSE);
    EXPECT_EQ(attr_at(3, 1), con::NORMAL);  // as copied, not as the reverse clear left it
}

TEST_F(OutputTest, VideoServices) {
    // The same registers serve as input and output, so ah must be loaded again before each call.
    con::REGS regs{};
    regs.h.ah = 0x03;
    con::int86(0x10, &regs, &regs);
    EXPECT_EQ(regs.h.ch, con::CURSOR_START);
    EXPECT_EQ(regs.h.cl, con::CURSOR_END);

    regs.h.ah = 0x01;
    regs.h.ch = 0x20 | 2;
    regs.h.cl = 5;
    con::int86(0x10, &regs, &regs);
    // The start byte is kept raw, with the 0x20 bit that hides the cursor: 0x20 | 2 = 0x22.
    EXPECT_EQ(con::screen().cursor_start, 0x22);
    EXPECT_EQ(con::screen().cursor_end, 5);

    con::textattr(con::REVERSE);
    con::gotoxy(7, 9);
    con::cprintf("Q");
    // Printing moved the cursor on to column 8, and service 0x08 reads the cell under the cursor,
    // so go back first.
    con::gotoxy(7, 9);
    regs.h.ah = 0x08;
    regs.h.bh = 0;
    con::int86(0x10, &regs, &regs);
    EXPECT_EQ(regs.h.al, 'Q');
    EXPECT_EQ(regs.h.ah, con::REVERSE);
}

TEST_F(OutputTest, KeyboardTakesExtendedKeysAsTwoBytesAndNeverWaitsInKbhit) {
    EXPECT_FALSE(con::kbhit());
    EXPECT_EQ(keys.waits(), 0);
    keys.extended(72);
    keys.type("a");
    // An extended key arrives at one wait as 0 and then its code, so kbhit is true between the two
    // reads. The typed "a" is not there until the next wait, which makes two waits in all.
    EXPECT_EQ(con::getch(), 0);
    EXPECT_TRUE(con::kbhit());
    EXPECT_EQ(con::getch(), 72);
    EXPECT_FALSE(con::kbhit());
    EXPECT_EQ(con::getche(), 'a');
    EXPECT_EQ(text_at(1, 1, 1), "a");
    EXPECT_EQ(keys.waits(), 2);
    EXPECT_THROW(con::getch(), con::OutOfKeys);
}

}  // namespace
