// The null table: the Bessel zeros, or the modulating frequency of every null
// for an effective deviation.
#include "console.h"
#include "nuldev.h"
#include "toolkit.h"

namespace {

// Decimals for every cell, from the frequency of the carrier's first null:
// each threshold belongs to the coarser side.
int cell_precision(double first_null_hz) {
    int n = 1;
    if (first_null_hz < 10000) n = 2;
    if (first_null_hz < 1000) n = 3;
    if (first_null_hz < 100) n = 4;
    return n;
}

void frequency_heading(double dev) {
    const int n = dev >= 100 ? 2 : 3;
    con::printf("  <%5.1f", mod);
    con::printf(" %% Mod> ");
    con::printf("Modulating Frequency (Hz) Nulls for DEVIATION of ");
    con::printf("%6.*f kHz ", n, dev);
}

void index_heading() {
    con::printf(" --------- Frequency Modulation Indexes for Bessel Function NULLS ---------");
}

// After a heading that stops short of the right border: blanks what a longer
// heading left before it and puts the border back.
void close_heading() {
    if (con::wherex() > layout::RIGHT_BORDER) return;
    while (con::wherex() < layout::RIGHT_BORDER) con::printf(" ");
    con::printf("|");
}

// Column k (0 for the carrier), null j (0 for null 1) of the table.
void cell(int k, int j, double dev, int n) {
    const layout::Field at = layout::cell(k, j);
    con::gotoxy(at.x, at.y);
    const double entry = bessel[j][k];
    if (entry <= 0.0)
        con::printf("        ");
    else if (dev > 0)
        con::printf("%8.*f ", n, null_frequency_hz(dev, mult, entry));
    else
        con::printf("%9.6f", entry);
}

}  // namespace

void nulls(double dev) {
    clr_cmd_line();
    con::gotoxy(layout::HEADING.x, layout::HEADING.y);
    if (dev > 0)
        frequency_heading(dev);
    else
        index_heading();
    close_heading();
    const int n = cell_precision(null_frequency_hz(dev, mult, bessel[0][0]));
    if (dev > 0) {
        con::gotoxy(layout::MULT_FIELD.x, layout::MULT_FIELD.y);
        con::printf("%2d", mult);
        con::gotoxy(layout::LABEL.x, layout::LABEL.y);
        con::printf(mult == 1 ? "AT DFM" : "AT OSC");
    } else {
        con::gotoxy(layout::LABEL.x, layout::LABEL.y);
        con::printf("        ");
    }
    for (int k = 0; k < 7; ++k)
        for (int j = 0; j < 7; ++j) cell(k, j, dev, n);
}
