// What the technician sees while raising the audio from nothing: the level
// of the carrier, or of one sideband, against the modulation index, with
// every null on the way numbered.
#pragma once

#include <string>
#include <vector>

#include "formats.h"

namespace cli {

struct ApproachPoint {
    double index;
    double dbc;       // -infinity at a null
    int null_number;  // 1, 2, 3... at a null, 0 elsewhere
};

struct Approach {
    double dev_khz;
    double tone_hz;
    int order;
    double last_index;                 // dev_khz x 1000 / tone_hz
    std::vector<double> nulls;         // the indexes of the nulls, 0 < index <= last_index
    std::vector<ApproachPoint> points;  // evenly from 0 to last_index, with the nulls among them
};

Approach approach(double dev_khz, double tone_hz, int order);

// The deviation in kHz at an index, for the approach's tone.
double deviation_at(const Approach& a, double index);

std::string approach_output(const Approach& a, Format format);

}  // namespace cli
