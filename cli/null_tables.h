// The null table for a deviation (modulating frequencies in Hz) and its
// inverse for a tone (deviations in kHz), in the command line's formats, for
// each of the request's values.
#pragma once

#include <string>

#include "arguments.h"

namespace cli {

// table: for each deviation, the screen's rows 3 to 24 after the entries
// Mult, Mod and Dev, or the same frequencies in csv or json.
std::string table_output(const Request& request);

// deviation: for each tone, each null and component's zero x tone x mult /
// 1000 in kHz.
std::string deviation_output(const Request& request);

// The text typed into a screen entry of 10 characters for a value: the
// argument as given where it fits, else the shortest text of the same
// number, else the number rounded to fit.
std::string entry_text(const Value& value);

}  // namespace cli
