// The least bytes a terminal can be sent to show some cells, priced with the
// terminal's own terminfo strings: the byte floors of the benchmark.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "screens.h"

namespace bench {

// What a change of screen costs at the least, and how scattered it is.
struct TextCost {
    int cells = 0;  // cells to be drawn
    int runs = 0;   // runs of them in a row
    std::size_t bytes = 0;
};

// The lengths of the terminal's cursor-moving and erasing strings, read from
// its terminfo entry once. Columns and rows are 1-based; a column one past
// the last is the cursor just after writing the last column (wrap pending).
class TerminalCosts {
public:
    // Throws when the terminal has no terminfo entry or cannot place the cursor.
    TerminalCosts(const std::string& term, int cols, int rows);

    // The cheapest sequence from one cursor position to another: absolute
    // (cup), from home, or relative (CR, LF, BS, CUF/CUB/CUU/CUD, HPA/VPA,
    // tabs), whichever is shortest; 0 where the cursor is already.
    std::size_t move(int from_x, int from_y, int to_x, int to_y) const;
    // Erasing n cells at the cursor (ECH), the rest of the row (EL), the row
    // from its start through the cursor (EL1), and the rest of the screen (ED);
    // NONE when the terminal has no such string.
    std::size_t erase(int n) const;
    std::size_t erase_to_end() const { return el_; }
    std::size_t erase_to_start() const { return el1_; }
    std::size_t erase_to_screen_end() const { return ed_; }
    int cols() const { return cols_; }

    static constexpr std::size_t NONE = static_cast<std::size_t>(-1) / 4;

private:
    std::size_t horizontal_sequence(int from, int to) const;
    std::size_t vertical_sequence(int from, int to) const;
    std::size_t forward(int from, int to) const;
    std::size_t backward(int from, int to) const;

    int cols_, rows_;
    int tab_ = 0;  // tab stops every tab_ columns; 0 when tabs are not used
    std::size_t cr_, home_, cuf1_, cub1_, cud1_, cuu1_, ht_, cbt_, el_, el1_, ed_;
    // Indexed by the count or the 1-based position; NONE where missing.
    std::vector<std::size_t> cuf_, cub_, cud_, cuu_, hpa_, vpa_, ech_;
    std::vector<std::size_t> cup_;  // [row][column]
    std::vector<std::size_t> h_, v_;  // [from][to], along a row and a column
};

// The terminal the benchmark runs everything in, as priced by its terminfo.
const TerminalCosts& terminal_costs();

// The cost of a screen's text alone, drawn on an empty terminal (cursor at
// home): the cells that do not look blank, then the cursor to where it shows.
TextCost text_cost(const Snapshot& screen);
// The cost of turning one screen into the other: the cells that differ, from
// the cursor where it was to where it is after.
TextCost change_cost(const Snapshot& before, const Snapshot& after);

}  // namespace bench
