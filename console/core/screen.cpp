// The screen model and the operations that move the cursor or blank cells.
#include <cstddef>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "internal.h"

namespace con {
namespace {

// Holds the one screen model and the pointers to the attached back end and file service. attach()
// sets the pointers and resets the model and the key queue; the operations after it change only
// the model in memory. Callers count columns and rows from 1, the cell array from 0.
Screen model;
Backend* active = nullptr;
FileService* active_files = nullptr;

// gettext and puttext lay a cell out as two bytes, character then attribute,
// and copy the model's cells as such.
static_assert(sizeof(Cell) == 2 && offsetof(Cell, ch) == 0 && offsetof(Cell, attr) == 1);

[[noreturn]] void no_console(const char* what) {
    std::fprintf(stderr, "nuldev: the console was used with no %s attached\n", what);
    std::abort();
}

// The run may cross row ends, as rows lie one after another in the model.
void blank_cells(Cell* first, int count) {
    for (int i = 0; i < count; ++i) first[i] = Cell{' ', model.attr};
}

}  // namespace

Screen& screen() { return model; }

namespace detail {
Backend& backend() {
    if (active == nullptr) no_console("back end");
    return *active;
}
FileService& files() {
    if (active_files == nullptr) no_console("file service");
    return *active_files;
}
}  // namespace detail

// Keeps bare pointers, so both objects must outlive their use, up to detach() or the next
// attach().
void attach(Backend* backend, FileService* files) {
    active = backend;
    active_files = files;
    // Set before the blanking, which paints with the current attribute.
    model.attr = NORMAL;
    blank_cells(&model.cells[0][0], ROWS * COLS);
    model.x = 1;
    model.y = 1;
    model.cursor_start = CURSOR_START;
    model.cursor_end = CURSOR_END;
    detail::reset_keyboard();
}

void detach() {
    active = nullptr;
    active_files = nullptr;
}

void textattr(int attr) { model.attr = static_cast<std::uint8_t>(attr); }

void clrscr() {
    blank_cells(&model.cells[0][0], ROWS * COLS);
    model.x = 1;
    model.y = 1;
}

void gotoxy(int x, int y) {
    // A position off the screen leaves the cursor alone, since x and y index the cells unchecked
    // elsewhere.
    if (x < 1 || x > COLS || y < 1 || y > ROWS) return;
    model.x = x;
    model.y = y;
}

int wherex() { return model.x; }
int wherey() { return model.y; }

// Includes the cursor's own cell: at column 80 one cell is blanked, at column 1 all 80. The cursor
// stays put.
void clreol() { blank_cells(&model.cells[model.y - 1][model.x - 1], COLS - model.x + 1); }

void window(int left, int top, int right, int bottom) {
    // Only the whole screen is ever the working area.
    if (left != 1 || top != 1 || right != COLS || bottom != ROWS) return;
    model.x = 1;
    model.y = 1;
}

namespace {

bool valid_rect(int left, int top, int right, int bottom) {
    return left >= 1 && top >= 1 && right <= COLS && bottom <= ROWS && left <= right && top <= bottom;
}

}  // namespace

// Rows are packed without gaps: columns 10 to 12 of two rows take 2 * 3 * 2 = 12 bytes at dest. A
// bad rectangle gives 0 and writes nothing.
int gettext(int left, int top, int right, int bottom, void* dest) {
    if (!valid_rect(left, top, right, bottom)) return 0;
    auto* out = static_cast<unsigned char*>(dest);
    const std::ptrdiff_t width = right - left + 1;
    for (int row = top; row <= bottom; ++row, out += 2 * width)
        std::memcpy(out, &model.cells[row - 1][left - 1], sizeof(Cell) * static_cast<std::size_t>(width));
    return 1;
}

// Reads the layout gettext() writes; attributes come from source, not from textattr().
int puttext(int left, int top, int right, int bottom, const void* source) {
    if (!valid_rect(left, top, right, bottom)) return 0;
    const auto* in = static_cast<const unsigned char*>(source);
    const std::ptrdiff_t width = right - left + 1;
    for (int row = top; row <= bottom; ++row, in += 2 * width)
        std::memcpy(&model.cells[row - 1][left - 1], in, sizeof(Cell) * static_cast<std::size_t>(width));
    return 1;
}

}  // namespace con
