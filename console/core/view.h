// How the 25 rows of the screen model go onto a terminal's rows. A terminal
// of exactly 24 rows shows the model without one row that is all blanks, so
// that nothing visible is lost; terminal rows are 1-based like model rows.
#pragma once

#include "backend.h"

namespace con {

// row_left_out's answer when the terminal shows every row of the model.
constexpr int NO_ROW_LEFT_OUT = 0;
// row_left_out's answer when the model cannot be shown on the terminal.
constexpr int NO_VIEW = -1;

// Whether model row `row` (1 to 25) is all blanks in the normal attribute.
bool row_is_blank(const Screen& model, int row);

// The model row a terminal of cols x rows leaves out: NO_ROW_LEFT_OUT at 80
// columns and 25 rows or more; at exactly 24 rows a blank row below row 1
// that the cursor is not on (2 to 25), chosen so that no break between
// paragraphs goes: the first with a blank row beside it, else the first
// before an indented row (the indent still marks the paragraph), else the
// first; NO_VIEW when the terminal is narrower than 80 columns, shorter than
// 24 rows, or at 24 rows has no such row.
int row_left_out(const Screen& model, int cols, int rows);

// The terminal row that shows model row `row`. The row left out gives the
// terminal row where the model row after it shows.
int terminal_row(int row, int left_out);

// The model row that terminal row `row` shows.
int model_row(int row, int left_out);

// How many terminal rows show the model: all of its rows, or all but the
// one left out.
int rows_shown(int left_out);

}  // namespace con
