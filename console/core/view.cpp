// The view of the screen model on a terminal of 24 or more rows.
#include "view.h"

namespace con {

bool row_is_blank(const Screen& model, int row) {
    for (const Cell& cell : model.cells[row - 1])
        if (cell.ch != ' ' || cell.attr != NORMAL) return false;
    return true;
}

namespace {

// Whether model row `row` (1 to 25) begins with a blank and holds more.
bool row_is_indented(const Screen& model, int row) {
    return row <= ROWS && model.cells[row - 1][0].ch == ' ' && !row_is_blank(model, row);
}

// How well a blank row may go: 2 when a blank row beside it stays, 1 when
// the row below it is indented, 0 when what it separates would join.
int fitness(const Screen& model, int row) {
    if (row_is_blank(model, row - 1) || (row < ROWS && row_is_blank(model, row + 1))) return 2;
    return row_is_indented(model, row + 1) ? 1 : 0;
}

}  // namespace

int row_left_out(const Screen& model, int cols, int rows) {
    if (cols < COLS || rows < ROWS - 1) return NO_VIEW;
    if (rows >= ROWS) return NO_ROW_LEFT_OUT;
    int best = NO_VIEW;
    int best_fitness = -1;
    for (int row = 2; row <= ROWS; ++row) {
        if (row == model.y || !row_is_blank(model, row)) continue;
        const int f = fitness(model, row);
        if (f > best_fitness) {
            best = row;
            best_fitness = f;
        }
    }
    return best;
}

int terminal_row(int row, int left_out) { return left_out != NO_ROW_LEFT_OUT && row > left_out ? row - 1 : row; }

int model_row(int row, int left_out) { return left_out != NO_ROW_LEFT_OUT && row >= left_out ? row + 1 : row; }

int rows_shown(int left_out) { return left_out == NO_ROW_LEFT_OUT ? ROWS : ROWS - 1; }

}  // namespace con
