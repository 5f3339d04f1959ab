// The shadow-diff draw, the colours, the cursor and the size notice.

// The console's headers come before curses.h, whose macros (getch) would
// otherwise rewrite the console's own declarations.
#include "drawing.h"
#include "cp437.h"

#include <curses.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <cwchar>

namespace con::terminal {
namespace {

// Curses colour numbers of the PC's colours 0 to 7: black, blue, green, cyan,
// red, magenta, brown, light grey.
constexpr short CURSES_COLOUR[8] = {COLOR_BLACK, COLOR_BLUE,    COLOR_GREEN,  COLOR_CYAN,
                                    COLOR_RED,   COLOR_MAGENTA, COLOR_YELLOW, COLOR_WHITE};

}  // namespace

Display::Display(bool unicode) : colour_(has_colors()), sixteen_colours_(has_colors() && COLORS >= 16) {
    for (int code = 0; code < 256; ++code) {
        const auto byte = static_cast<std::uint8_t>(code);
        const auto glyph = static_cast<wchar_t>(cp437_glyph(byte));
        glyphs_[code] = unicode && wcwidth(glyph) == 1 ? glyph : static_cast<wchar_t>(cp437_ascii(byte));
    }
    fit_to_window();
}

void Display::bell() { beep(); }

// Sends the cells that differ from what the terminal shows, then the cursor,
// in one update.
void Display::draw() {
    if (too_small_) return;
    const Screen& model = screen();
    for (int row = 0; row < ROWS; ++row) {
        if (shadow_valid_ && std::memcmp(shadow_[row], model.cells[row], sizeof shadow_[row]) == 0) continue;
        for (int column = 0; column < COLS; ++column) {
            const Cell cell = model.cells[row][column];
            Cell& shown = shadow_[row][column];
            if (shadow_valid_ && shown.ch == cell.ch && shown.attr == cell.attr) continue;
            put_cell(row, column, cell);
            shown = cell;
        }
    }
    shadow_valid_ = true;
    place_cursor();
    refresh();
}

// Writes one cell of the model into curses' screen at row and column
// (0-based). Bright foregrounds are bold where the terminal has only 8
// colours; without colour any background shows as reverse video.
void Display::put_cell(int row, int column, Cell cell) {
    const wchar_t text[2] = {glyphs_[cell.ch], L'\0'};
    const int foreground = cell.attr & 0x0f;
    const int background = (cell.attr >> 4) & 0x07;
    attr_t attrs = A_NORMAL;
    short pair = 0;
    if (foreground >= 8 && !sixteen_colours_) attrs |= A_BOLD;
    if (!colour_) {
        if (background != 0) attrs |= A_REVERSE;
    } else {
        pair = pair_for(sixteen_colours_ ? foreground : foreground & 0x07, background);
    }
    cchar_t wide{};
    setcchar(&wide, text, attrs, pair, nullptr);
    mvadd_wch(row, column, &wide);
}

// The colour pair for a foreground (0 to 15) on a background (0 to 7), made
// the first time it is needed. Light grey on black is curses' pair 0: without
// default colours curses sends it as explicit white on black, and returns to
// it after every update, so the normal attribute costs no colour change.
// Pair 0 also stands in once the terminal has no pairs left.
short Display::pair_for(int foreground, int background) {
    if (foreground == 7 && background == 0) return 0;
    short& pair = pairs_[foreground][background];
    if (pair != 0) return pair;
    if (next_pair_ >= COLOR_PAIRS) return 0;
    const short curses_foreground = static_cast<short>(CURSES_COLOUR[foreground & 7] + (foreground & 8));
    init_pair(next_pair_, curses_foreground, CURSES_COLOUR[background]);
    pair = next_pair_++;
    return pair;
}

// The cursor goes to the model's position, shown unless bit 5 of its first
// scan line hides it.
void Display::place_cursor() {
    const Screen& model = screen();
    move(model.y - 1, model.x - 1);
    const int shown = (model.cursor_start & CURSOR_HIDDEN) ? 0 : 1;
    if (shown != cursor_shown_ && curs_set(shown) != ERR) cursor_shown_ = shown;
}

void Display::fit_to_window() {
    winsize size{};
    if (ioctl(STDOUT_FILENO, TIOCGWINSZ, &size) == 0 && size.ws_row > 0 && size.ws_col > 0)
        resizeterm(size.ws_row, size.ws_col);
    too_small_ = getmaxy(stdscr) < ROWS || getmaxx(stdscr) < COLS;
    shadow_valid_ = false;
    erase();
    clearok(curscr, TRUE);
    if (too_small_) show_size_notice();
}

// Puts the one-line notice of a too small window where the screen would be.
void Display::show_size_notice() {
    char notice[100];
    std::snprintf(notice, sizeof notice, "NULDEV needs a terminal of %d x %d or more; this one is %d x %d", COLS,
                  ROWS, getmaxx(stdscr), getmaxy(stdscr));
    attrset(A_NORMAL);
    mvaddstr(0, 0, notice);
    refresh();
}

}  // namespace con::terminal
