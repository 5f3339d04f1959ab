// Stream and direct output: one cursor, the same control characters, the
// wrap after column 80 and the scroll past row 25.
#include <cstring>

#include "internal.h"

namespace con {
namespace {

void scroll_up() {
    Screen& s = screen();
    std::memmove(&s.cells[0][0], &s.cells[1][0], sizeof(Cell) * COLS * (ROWS - 1));
    for (Cell& cell : s.cells[ROWS - 1]) cell = Cell{' ', s.attr};
}

void next_row() {
    Screen& s = screen();
    s.x = 1;
    if (++s.y > ROWS) {
        scroll_up();
        s.y = ROWS;
    }
}

// Acts on a control character; false when c is to be written as a character.
bool control(unsigned char c) {
    Screen& s = screen();
    switch (c) {
        case '\n': next_row(); return true;
        case '\r': s.x = 1; return true;
        case '\b': if (s.x > 1) --s.x; return true;
        case '\a': detail::backend().bell(); return true;
        default: return false;
    }
}

void put(unsigned char c, bool keep_attr) {
    if (control(c)) return;
    Screen& s = screen();
    Cell& cell = s.cells[s.y - 1][s.x - 1];
    cell.ch = c;
    if (!keep_attr) cell.attr = s.attr;
    if (++s.x > COLS) next_row();
}

}  // namespace

namespace detail {
void stream_put(unsigned char c) { put(c, true); }
void direct_put(unsigned char c) { put(c, false); }
}  // namespace detail

int printf(const char* format, ...) {
    std::va_list args;
    va_start(args, format);
    const int n = detail::vformat(detail::stream_put, format, args);
    va_end(args);
    return n;
}

int cprintf(const char* format, ...) {
    std::va_list args;
    va_start(args, format);
    const int n = detail::vformat(detail::direct_put, format, args);
    va_end(args);
    return n;
}

int fputc(int c, Stream) {
    detail::stream_put(static_cast<unsigned char>(c));
    return c & 0xFF;
}

}  // namespace con
