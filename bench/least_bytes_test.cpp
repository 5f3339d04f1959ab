// The byte floors on small screens whose cheapest drawing is known: each
// case's bytes, as the strings of xterm-256color's terminfo spell them.
#include "least_bytes.h"

#include <gtest/gtest.h>

#include <string>

namespace bench {
namespace {

Snapshot blank_screen(e2e::Cursor cursor) {
    Snapshot s;
    s.cols = TERMINAL_COLS;
    s.rows = TERMINAL_ROWS;
    s.cells.assign(static_cast<std::size_t>(s.cols * s.rows), SeenCell{});
    s.cursor = cursor;
    return s;
}

Snapshot full_screen(e2e::Cursor cursor) {
    Snapshot s = blank_screen(cursor);
    for (auto& c : s.cells) c.ch = U'x';
    return s;
}

void put(Snapshot& s, int x, int y, const std::string& text) {
    for (const char c : text) {
        s.cells[static_cast<std::size_t>((y - 1) * s.cols + x - 1)].ch = static_cast<char32_t>(c);
        ++x;
    }
}

TEST(LeastBytes, CursorMovesTakeTheShortestSequence) {
    struct Case {
        int fx, fy, tx, ty;
        std::size_t bytes;
        const char* why;
    };
    const Case cases[] = {
        {10, 5, 10, 5, 0, "already there"},
        {81, 3, 1, 4, 0, "writing on past the last column wraps"},
        {5, 3, 5, 4, 1, "LF"},
        {20, 5, 3, 5, 4, "ESC [ 3 G (or CR ESC [ 2 C)"},
        {40, 10, 33, 10, 3, "back tab ESC [ Z"},
        {3, 3, 17, 3, 2, "two tabs"},
        {1, 1, 10, 1, 4, "ESC [ 9 C, or a tab and ESC [ C"},
        {80, 1, 1, 1, 1, "CR"},
        {1, 1, 80, 25, 8, "ESC [ 25 ; 80 H"},
        {30, 10, 30, 9, 3, "ESC [ A"},
    };
    const TerminalCosts& t = terminal_costs();
    for (const auto& c : cases)
        EXPECT_EQ(t.move(c.fx, c.fy, c.tx, c.ty), c.bytes)
            << c.why << ": (" << c.fx << "," << c.fy << ") to (" << c.tx << "," << c.ty << ")";
}

TEST(LeastBytes, ChangesCostTheirCellsMovesAndErases) {
    struct Case {
        const char* what;
        Snapshot before, after;
        std::size_t bytes;
    };
    auto digit_after = blank_screen({11, 5, true});
    put(digit_after, 10, 5, "7");
    auto two_pairs = full_screen({1, 1, false});
    put(two_pairs, 20, 7, "ab");
    put(two_pairs, 60, 7, "cd");
    auto bottom_blank = full_screen({1, 1, false});
    for (int y = 6; y <= 25; ++y) put(bottom_blank, 1, y, std::string(80, ' '));
    auto left_blank = full_screen({1, 1, false});
    put(left_blank, 1, 7, std::string(40, ' '));
    auto one_word = blank_screen({70, 25, false});
    put(one_word, 1, 1, "hello");
    const Case cases[] = {
        {"a digit echoed at the cursor", blank_screen({10, 5, true}), digit_after, 1},
        // ESC [ 7 ; 20 H, ab, ESC [ 60 G, cd
        {"two pairs apart in a row", full_screen({1, 1, false}), two_pairs, 16},
        // ESC [ 6 d, ESC [ J
        {"the bottom rows erased", full_screen({1, 1, false}), bottom_blank, 7},
        // ESC [ 7 d, ESC [ 40 X
        {"a row's left half erased", full_screen({1, 1, false}), left_blank, 9},
        // ESC [ H, hello, ESC [ J: the cursor's own place is no start for ED
        {"a word left on an erased screen", full_screen({70, 25, false}), one_word, 11},
    };
    for (const auto& c : cases) EXPECT_EQ(change_cost(c.before, c.after).bytes, c.bytes) << c.what;
}

TEST(LeastBytes, TextStartsAtHomeAndEndsWhereTheCursorShows) {
    auto row3 = blank_screen({1, 1, false});
    put(row3, 1, 3, std::string(80, 'x'));
    EXPECT_EQ(text_cost(row3).bytes, 2u + 80u);  // LF LF, the row
    row3.cursor = {1, 1, true};
    EXPECT_EQ(text_cost(row3).bytes, 2u + 80u + 3u);  // and ESC [ H back home
}

}  // namespace
}  // namespace bench
