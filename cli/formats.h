// The command line's output formats and its numbers as text: the same bytes
// for the same value with every C library, as they come from std::to_chars
// and never from printf.
#pragma once

#include <string>

namespace cli {

enum class Format { text, csv, json, svg, plot };

// For csv and json: the value rounded to 10 significant digits, trailing
// zeros dropped, in plain digits from 1e-7 up to below 1e16 and with an
// exponent outside (1.5e-08); never -0.
std::string number(double value);
void append_number(std::string& out, double value);

// value with exactly decimals digits after the point, rounded to nearest;
// a value that rounds to zero prints without a sign. "inf" or "-inf" for an
// infinity.
std::string fixed(double value, int decimals);

// text right-aligned in width columns (as is when longer).
std::string right(const std::string& text, std::size_t width);

}  // namespace cli
