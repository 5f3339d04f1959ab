// The null table for a deviation (modulating frequencies in Hz) and its
// inverse for a tone (deviations in kHz), in the command line's formats, for
// each of the request's values.
#pragma once

#include <functional>
#include <string>

#include "arguments.h"

namespace cli {

// Given the output so far whenever it passes a block, to write it and empty
// it, so that a long batch is written as it goes; false ends the batch.
using Flush = std::function<bool(std::string& text)>;

// table: for each deviation, the screen's rows 3 to 24 after the entries
// Mult, Mod and Dev, or the same frequencies in csv or json; what flush has
// not taken.
std::string table_output(const Request& request, const Flush& flush = nullptr);

// deviation: for each tone, each null and component's zero x tone x mult /
// 1000 in kHz; what flush has not taken.
std::string deviation_output(const Request& request, const Flush& flush = nullptr);

// The text typed into a screen entry of 10 characters for a value: the
// argument as given where it fits, else the shortest text of the same
// number, else the number rounded to fit.
std::string entry_text(const Value& value);

}  // namespace cli
