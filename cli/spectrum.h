// What a spectrum analyser shows for a deviation and a modulating tone: the
// carrier and sideband pairs down to -60 dBc, and the bandwidths.
#pragma once

#include <string>
#include <vector>

#include "bessel_j.h"
#include "formats.h"

namespace cli {

// The largest modulation index the spectrum and the approach are worked out
// for: past it the lines no longer fit a picture, and a table of them is of
// no use at the bench.
constexpr double MAX_INDEX = 1000.0;

// The level below which a line no longer counts, in dBc.
constexpr double FLOOR_DBC = -60.0;

// beta: the deviation in kHz, times 1000, over the tone in Hz.
double modulation_index(double dev_khz, double tone_hz);

// Whether the index is at most MAX_INDEX, compared without dividing, so that
// a deviation of exactly 1000 tones is taken.
bool index_within_limit(double dev_khz, double tone_hz);

// 20 log10 |amplitude|; -infinity at an exact zero.
double level_dbc(double amplitude);

struct Line {
    int order;
    double offset_hz;  // order x tone
    double amplitude;  // J_order(beta), signed
    double dbc;        // 20 log10 |amplitude|; -infinity at an exact zero
};

struct Spectrum {
    double dev_khz;
    double tone_hz;
    double beta;
    double carson_hz;        // 2 x (deviation + tone)
    double bandwidth_99_hz;  // 2 k tone, k the fewest pairs holding 99 % of the power
    std::vector<Line> lines;  // order 0 up to the last at FLOOR_DBC or above
};

Spectrum spectrum(double dev_khz, double tone_hz);

std::string spectrum_output(const Spectrum& result, Format format);

}  // namespace cli
