// Drawing the screen model in a console screen buffer: only the cells that
// changed since the last update, then the cursor; the size notice instead
// while the window cannot show the model. A window of 24 rows shows it
// without one blank row, as a terminal's does.
#pragma once

#include <windows.h>

#include "backend.h"

namespace con::win32 {

class Display {
public:
    // Draws in the screen buffer `buffer`, whose window it measures now.
    explicit Display(HANDLE buffer);

    // Brings the screen buffer up to date with the model.
    void draw();
    // Measures the window again and starts the picture afresh: the next draw
    // sends every cell, or puts up the size notice.
    void fit_to_window();
    // Sounds the console's bell.
    void bell();

private:
    void draw_row(int row, const Cell (&cells)[COLS]);
    void place_cursor(int left_out);
    void show_size_notice();

    HANDLE buffer_;
    Cell shadow_[ROWS][COLS] = {};  // what each window row shows of the model
    bool shadow_valid_ = false;
    SHORT left_ = 0;  // the window's top left cell in the buffer
    SHORT top_ = 0;
    int window_cols_ = 0;
    int window_rows_ = 0;
    bool notice_shown_ = false;
    COORD cursor_at_{-1, -1};     // where the cursor was last put
    CONSOLE_CURSOR_INFO cursor_{};  // the cursor's shape as last set; dwSize 0: unknown
};

}  // namespace con::win32
