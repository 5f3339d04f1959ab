// What a spectrum analyser shows for a deviation and a modulating tone: the
// carrier and sideband pairs down to -60 dBc, and the bandwidths.
#pragma once

#include <string>
#include <vector>

#include "formats.h"

namespace cli {

// The largest modulation index the spectrum is worked out for: above 1000,
// libstdc++'s std::cyl_bessel_j turns to an expansion that is wrong for
// orders near the argument, which are the ones a spectrum needs.
constexpr double MAX_INDEX = 1000.0;

// The level below which a line no longer counts, in dBc.
constexpr double FLOOR_DBC = -60.0;

// beta: the deviation in kHz, times 1000, over the tone in Hz.
double modulation_index(double dev_khz, double tone_hz);

// J_n(x), the Bessel function of the first kind of order n.
double bessel_j(int n, double x);

struct Line {
    int order;
    double offset_hz;  // order x tone
    double amplitude;  // J_order(beta), signed
    double dbc;        // 20 log10 |amplitude|; -infinity at an exact zero
};

struct Spectrum {
    double beta;
    double carson_hz;        // 2 x (deviation + tone)
    double bandwidth_99_hz;  // 2 k tone, k the fewest pairs holding 99 % of the power
    std::vector<Line> lines;  // order 0 up to the last at FLOOR_DBC or above
};

Spectrum spectrum(double dev_khz, double tone_hz);

std::string spectrum_output(const Spectrum& result, double dev_khz, double tone_hz, Format format);

}  // namespace cli
