// The view of the screen model on a terminal of 24 or more rows.
#include "view.h"

namespace con {

bool row_is_blank(const Screen& model, int row) {
    for (const Cell& cell : model.cells[row - 1])
        if (cell.ch != ' ' || cell.attr != NORMAL) return false;
    return true;
}

int row_left_out(const Screen& model, int cols, int rows) {
    if (cols < COLS || rows < ROWS - 1) return NO_VIEW;
    if (rows >= ROWS) return NO_ROW_LEFT_OUT;
    for (int row = 2; row <= ROWS; ++row)
        if (row != model.y && row_is_blank(model, row)) return row;
    return NO_VIEW;
}

int terminal_row(int row, int left_out) { return left_out != NO_ROW_LEFT_OUT && row > left_out ? row - 1 : row; }

int model_row(int row, int left_out) { return left_out != NO_ROW_LEFT_OUT && row >= left_out ? row + 1 : row; }

}  // namespace con
