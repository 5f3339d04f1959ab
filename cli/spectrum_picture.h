// The spectrum as pictures: an SVG page as an analyser shows it, and the same
// as a plot of columns in the terminal.
#pragma once

#include <string>

#include "spectrum.h"

namespace cli {

// The lowest level a picture reaches, in dBc.
constexpr double PICTURE_FLOOR_DBC = -80.0;

std::string spectrum_svg(const Spectrum& s);

// Within 80 columns; block characters in a UTF-8 locale, ASCII otherwise.
std::string spectrum_plot(const Spectrum& s, bool utf8);
std::string spectrum_plot(const Spectrum& s);

// The picture's bottom: the lowest line's level rounded down to 10 dB, not
// above FLOOR_DBC nor below PICTURE_FLOOR_DBC.
double picture_bottom(const Spectrum& s);

}  // namespace cli
