// The shadow-diff draw, the view of 24 rows, the colours, the cursor and the
// size notice.

// The console's headers come before curses.h, whose macros (getch) would
// otherwise rewrite the console's own declarations.
#include "drawing.h"
#include "cp437.h"
#include "view.h"

#include <curses.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <cwchar>

namespace con::terminal {
namespace {

// Curses colour numbers of the PC's colours 0 to 7: black, blue, green, cyan,
// red, magenta, brown, light grey.
constexpr short CURSES_COLOUR[8] = {COLOR_BLACK, COLOR_BLUE,    COLOR_GREEN,  COLOR_CYAN,
                                    COLOR_RED,   COLOR_MAGENTA, COLOR_YELLOW, COLOR_WHITE};

// Whether the user asks for the terminal's own colours: NO_COLOR set and not empty.
bool no_colour_asked() {
    const char* value = std::getenv("NO_COLOR");
    return value != nullptr && value[0] != '\0';
}

// Starts curses' colours where the terminal has them and the user wants
// them; gives whether they are in use. Without them curses sends nothing
// that sets a colour, and the terminal's own colours show.
bool start_colours() { return has_colors() && !no_colour_asked() && start_color() != ERR; }

}  // namespace

Display::Display(bool unicode) : colour_(start_colours()), sixteen_colours_(colour_ && COLORS >= 16) {
    for (int code = 0; code < 256; ++code) {
        const auto byte = static_cast<std::uint8_t>(code);
        const auto glyph = static_cast<wchar_t>(cp437_glyph(byte));
        glyphs_[code] = unicode && wcwidth(glyph) == 1 ? glyph : static_cast<wchar_t>(cp437_ascii(byte));
    }
    take_window_size();
}

void Display::bell() { beep(); }

// Sends the cells that differ from what each terminal row shows of the
// model, then the cursor, in one update; or the size notice while the window
// cannot show the model.
void Display::draw() {
    const Screen& model = screen();
    const int left_out = row_left_out(model, window_cols_, window_rows_);
    if (left_out == NO_VIEW) {
        show_size_notice();
        return;
    }
    if (notice_shown_) {
        erase();
        notice_shown_ = false;
        shadow_valid_ = false;
    }
    for (int row = 1; row <= rows_shown(left_out); ++row) draw_row(row, model.cells[model_row(row, left_out) - 1]);
    shadow_valid_ = true;
    place_cursor(left_out);
    refresh();
}

void Display::draw_last() {
    const Screen& model = screen();
    bool blank = true;
    for (int row = 1; row <= ROWS && blank; ++row) blank = row_is_blank(model, row);
    // The normal attribute's pair becomes the terminal's own colours, and
    // the next update clears and sends everything in them.
    if (blank && colour_ && assume_default_colors(-1, -1) == OK) {
        clearok(curscr, TRUE);
        shadow_valid_ = false;
    }
    draw();
}

// Puts into curses' screen the cells of terminal row `row` (1-based) that
// differ from what it shows.
void Display::draw_row(int row, const Cell (&cells)[COLS]) {
    Cell(&shown)[COLS] = shadow_[row - 1];
    if (shadow_valid_ && std::memcmp(shown, cells, sizeof shown) == 0) return;
    for (int column = 0; column < COLS; ++column) {
        const Cell cell = cells[column];
        if (shadow_valid_ && shown[column].ch == cell.ch && shown[column].attr == cell.attr) continue;
        put_cell(row - 1, column, cell);
        shown[column] = cell;
    }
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

// The cursor goes to the terminal row that shows the model's cursor row,
// shown unless bit 5 of its first scan line hides it.
void Display::place_cursor(int left_out) {
    const Screen& model = screen();
    move(terminal_row(model.y, left_out) - 1, model.x - 1);
    const int shown = (model.cursor_start & CURSOR_HIDDEN) ? 0 : 1;
    if (shown != cursor_shown_ && curs_set(shown) != ERR) cursor_shown_ = shown;
}

void Display::fit_to_window() {
    take_window_size();
    erase();
    clearok(curscr, TRUE);
    if (row_left_out(screen(), window_cols_, window_rows_) == NO_VIEW) show_size_notice();
}

// Tells curses the window's size and forgets what the terminal shows.
void Display::take_window_size() {
    winsize size{};
    if (ioctl(STDOUT_FILENO, TIOCGWINSZ, &size) == 0 && size.ws_row > 0 && size.ws_col > 0)
        resizeterm(size.ws_row, size.ws_col);
    window_cols_ = getmaxx(stdscr);
    window_rows_ = getmaxy(stdscr);
    shadow_valid_ = false;
    notice_shown_ = false;
}

// Puts the one-line notice of a window that cannot show the model where the
// screen would be, unless it stands already. A window of 80 x 24 that shows
// no blank row to leave out needs the 25th row for this screen.
void Display::show_size_notice() {
    if (notice_shown_) return;
    char notice[100];
    if (window_cols_ >= COLS && window_rows_ >= ROWS - 1)
        std::snprintf(notice, sizeof notice, "NULDEV needs a terminal of %d x %d for this screen; this one is %d x %d",
                      COLS, ROWS, window_cols_, window_rows_);
    else
        std::snprintf(notice, sizeof notice, "NULDEV needs a terminal of %d x %d or more; this one is %d x %d", COLS,
                      ROWS - 1, window_cols_, window_rows_);
    erase();
    attrset(A_NORMAL);
    mvaddstr(0, 0, notice);
    refresh();
    notice_shown_ = true;
}

}  // namespace con::terminal
