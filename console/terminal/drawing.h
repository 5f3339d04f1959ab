// Drawing the screen model on the terminal with curses: only the cells that
// changed since the last update, then the cursor; the size notice instead
// while the window cannot show the model. A window of 24 rows shows it
// without one blank row.
#pragma once

#include <cstdint>

#include "backend.h"

namespace con::terminal {

class Display {
public:
    // Picks each code's glyph: its Unicode character where the locale can
    // show it in one column (unicode), its ASCII stand-in elsewhere. Starts
    // curses' colours, unless the terminal has none or NO_COLOR is set and
    // not empty. Curses must be started.
    explicit Display(bool unicode);

    // Brings the terminal up to date with the model.
    void draw();
    // The last update before the terminal is given back: as draw(), but a
    // model left blank in the normal attribute is cleared in the terminal's
    // own colours, so that where the terminal has no alternate screen the
    // rows are not left painted light grey on black.
    void draw_last();
    // Takes the window's size from the terminal and starts the picture
    // afresh: the next draw clears the terminal and sends every cell, or the
    // size notice stands instead while the window cannot show the model.
    void fit_to_window();
    // The cursor's visibility on the terminal is no longer known (the
    // terminal was given away meanwhile).
    void forget_cursor() { cursor_shown_ = -1; }
    // Sounds the terminal's bell.
    static void bell();

private:
    void take_window_size();
    void draw_row(int row, const Cell (&cells)[COLS]);
    void put_cell(int row, int column, Cell cell);
    short pair_for(int foreground, int background);
    void place_cursor(int left_out);
    void show_size_notice();

    wchar_t glyphs_[256] = {};     // what each code page 437 code is drawn as
    Cell shadow_[ROWS][COLS] = {}; // what each terminal row shows of the model
    bool shadow_valid_ = false;
    int window_cols_ = 0;       // the window's size as curses last took it
    int window_rows_ = 0;
    bool notice_shown_ = false; // the size notice stands instead of the screen
    int cursor_shown_ = -1;     // the cursor's visibility as last set; -1 unknown

    bool colour_;
    bool sixteen_colours_;
    short pairs_[16][8] = {};  // colour pair of each foreground and background; 0 none yet
    short next_pair_ = 1;
};

}  // namespace con::terminal
