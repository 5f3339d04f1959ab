// The calculator: working values, the table of Bessel zeros, the null table
// and the command loop.
#pragma once

#include <cstdint>

// Where the main frame's fields stand: first column, row, and the columns
// that a value of the usual width takes.
namespace layout {
struct Field {
    int x, y, width;
};
inline constexpr Field OSC_FIELD{18, 3, 15};      // osc_frq and its unit
inline constexpr Field MULT_FIELD{42, 3, 2};      // mult, "%2d"
inline constexpr Field CARRIER_FIELD{63, 3, 15};  // carrier and its unit
inline constexpr Field HEADING{2, 5, 76};         // the table heading (75 in the index view)
inline constexpr Field LABEL{10, 7, 8};           // "AT DFM" or "AT OSC", erased with 8 blanks
inline constexpr Field DEV_FIELD{35, 24, 10};     // dev, "%6.*f kHz"
// The last column a wider oscillator value may reach: "MULT:" follows.
inline constexpr int OSC_FIELD_END = 35;
// The frame's right border.
inline constexpr int RIGHT_BORDER = 78;
// The cell of column k (0 the carrier, 1 to 6 the sidebands) and null j (0 to
// 6 for nulls 1 to 7): 9 columns, 8 blanks for an empty entry.
constexpr Field cell(int k, int j) { return {9 + 10 * k, 10 + 2 * j, 9}; }
}  // namespace layout

// What each entry takes, inclusive: the screen and the command line hold a
// value to the same range.
struct Range {
    double low, high;
    bool holds(double value) const { return value >= low && value <= high; }
};
inline constexpr Range DEV_RANGE{0.0, 500.0};   // kHz
inline constexpr Range MOD_RANGE{1.0, 150.0};   // %
inline constexpr Range MULT_RANGE{1.0, 50.0};   // a whole number
// The largest carrier entry, in its unit; the command line holds a tone in Hz
// to the same limit.
inline constexpr double FREQUENCY_LIMIT = 1000000.0;

// The deviation the table is worked out for, in kHz: dev at mod percent.
double effective_deviation(double dev_khz, double mod_percent);

// A cell of the null table: the modulating frequency in Hz at which the
// component with this zero nulls, for an effective deviation in kHz and the
// oscillator's multiplication factor.
double null_frequency_hz(double effective_khz, int mult, double zero);

// Working values.
extern double dev;          // kHz, deviation for 100 % modulation (0 to 500)
extern double mod;          // %, modulation percentage (1 to 150)
extern std::int16_t mult;   // oscillator multiplication factor (1 to 50)
extern double carrier;      // carrier frequency, in the unit frq names
extern double osc_frq;      // oscillator frequency, carrier / mult
extern std::int16_t frq;    // unit of carrier: 0 none, 1 Hz, 2 kHz, 3 MHz

// Puts the working values back to those of a fresh start.
void init_working_values();

// bessel[j][k]: the (j+1)-th zero of the Bessel function of order k; 0.0 where
// the table gives none.
extern const double bessel[7][7];

// The help text: 4 pages of 24 lines of 80 characters and a NUL.
extern const char help_msg[4][24][81];

// Fills the null table for an effective deviation in kHz: the zeros when it
// is 0 or less, the modulating frequencies for each null otherwise.
void nulls(double dev);

// The whole program: start-up screen, then the command loop until a quit is
// confirmed.
void nuldev();
