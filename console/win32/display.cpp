// The shadow-diff draw into the console's cells, the view of 24 rows, the
// cursor and the size notice. A model cell's attribute is the console's own:
// both are the PC's attribute byte.
#include "display.h"

#include <cstdio>
#include <cstring>

#include "cp437.h"
#include "view.h"

namespace con::win32 {
namespace {

CHAR_INFO console_cell(Cell cell) {
    CHAR_INFO info{};
    info.Char.UnicodeChar = static_cast<WCHAR>(cp437_glyph(cell.ch));
    info.Attributes = cell.attr;
    return info;
}

// The console's cursor size, in percent of the cell, of the PC's scan lines
// (0 to 7 of a cell of 8).
DWORD cursor_percent(const Screen& model) {
    const int first = model.cursor_start & 0x1f;
    const int lines = model.cursor_end - first + 1;
    if (lines <= 0) return 100;
    return lines >= 8 ? 100 : static_cast<DWORD>(lines * 100 / 8);
}

}  // namespace

Display::Display(HANDLE buffer) : buffer_(buffer) { fit_to_window(); }

// Writes the cells of each window row that differ from what it shows, then
// the cursor; or the size notice while the window cannot show the model.
void Display::draw() {
    const Screen& model = screen();
    const int left_out = row_left_out(model, window_cols_, window_rows_);
    if (left_out == NO_VIEW) {
        show_size_notice();
        return;
    }
    if (notice_shown_) {
        fit_to_window();
        notice_shown_ = false;
    }
    for (int row = 1; row <= rows_shown(left_out); ++row) draw_row(row, model.cells[model_row(row, left_out) - 1]);
    shadow_valid_ = true;
    place_cursor(left_out);
}

// Writes the run of window row `row` (1-based) from its first to its last
// cell that differs from what it shows, in one call.
void Display::draw_row(int row, const Cell (&cells)[COLS]) {
    Cell(&shown)[COLS] = shadow_[row - 1];
    int first = 0;
    int last = COLS - 1;
    if (shadow_valid_) {
        while (first < COLS && std::memcmp(&shown[first], &cells[first], sizeof(Cell)) == 0) ++first;
        if (first == COLS) return;
        while (std::memcmp(&shown[last], &cells[last], sizeof(Cell)) == 0) --last;
    }
    CHAR_INFO run[COLS];
    for (int column = first; column <= last; ++column) run[column - first] = console_cell(cells[column]);
    const SHORT y = static_cast<SHORT>(top_ + row - 1);
    SMALL_RECT region{static_cast<SHORT>(left_ + first), y, static_cast<SHORT>(left_ + last), y};
    WriteConsoleOutputW(buffer_, run, COORD{static_cast<SHORT>(last - first + 1), 1}, COORD{0, 0}, &region);
    std::memcpy(&shown[first], &cells[first], sizeof(Cell) * static_cast<std::size_t>(last - first + 1));
}

// The cursor goes to the window row that shows the model's cursor row, in
// the model's shape, hidden when bit 5 of its first scan line says so.
void Display::place_cursor(int left_out) {
    const Screen& model = screen();
    const COORD at{static_cast<SHORT>(left_ + model.x - 1), static_cast<SHORT>(top_ + terminal_row(model.y, left_out) - 1)};
    if (at.X != cursor_at_.X || at.Y != cursor_at_.Y) {
        SetConsoleCursorPosition(buffer_, at);
        cursor_at_ = at;
    }
    const CONSOLE_CURSOR_INFO shape{cursor_percent(model), (model.cursor_start & CURSOR_HIDDEN) ? FALSE : TRUE};
    if (shape.dwSize != cursor_.dwSize || shape.bVisible != cursor_.bVisible) {
        if (SetConsoleCursorInfo(buffer_, &shape)) cursor_ = shape;
    }
}

// Measures the window, blanks the buffer and forgets what it shows.
void Display::fit_to_window() {
    CONSOLE_SCREEN_BUFFER_INFO info{};
    if (GetConsoleScreenBufferInfo(buffer_, &info)) {
        left_ = info.srWindow.Left;
        top_ = info.srWindow.Top;
        window_cols_ = info.srWindow.Right - info.srWindow.Left + 1;
        window_rows_ = info.srWindow.Bottom - info.srWindow.Top + 1;
        const DWORD cells = static_cast<DWORD>(info.dwSize.X) * static_cast<DWORD>(info.dwSize.Y);
        DWORD done = 0;
        FillConsoleOutputCharacterW(buffer_, L' ', cells, COORD{0, 0}, &done);
        FillConsoleOutputAttribute(buffer_, NORMAL, cells, COORD{0, 0}, &done);
    }
    shadow_valid_ = false;
    notice_shown_ = false;
    cursor_at_ = COORD{-1, -1};
}

// Puts the one-line notice of a window that cannot show the model at its
// top, unless it stands already. A window of 80 x 24 that shows no blank row
// to leave out needs the 25th row for this screen.
void Display::show_size_notice() {
    if (notice_shown_) return;
    fit_to_window();
    char notice[100];
    if (window_cols_ >= COLS && window_rows_ >= ROWS - 1)
        std::snprintf(notice, sizeof notice, "NULDEV needs a window of %d x %d for this screen; this one is %d x %d",
                      COLS, ROWS, window_cols_, window_rows_);
    else
        std::snprintf(notice, sizeof notice, "NULDEV needs a window of %d x %d or more; this one is %d x %d", COLS,
                      ROWS - 1, window_cols_, window_rows_);
    DWORD done = 0;
    WriteConsoleOutputCharacterA(buffer_, notice, static_cast<DWORD>(std::strlen(notice)), COORD{left_, top_}, &done);
    SetConsoleCursorPosition(buffer_, COORD{left_, static_cast<SHORT>(top_ + 1)});
    notice_shown_ = true;
}

// The bell character, written through the console's processed output,
// sounds without showing or moving the cursor.
void Display::bell() {
    DWORD done = 0;
    WriteConsoleW(buffer_, L"\a", 1, &done, nullptr);
}

}  // namespace con::win32
