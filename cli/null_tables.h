// The null table for a deviation (modulating frequencies in Hz) and its
// inverse for a tone (deviations in kHz), in the command line's formats.
#pragma once

#include <string>

#include "arguments.h"

namespace cli {

// table: the screen's rows 3 to 24 after the entries Mult, Mod and Dev, or
// the same frequencies in csv or json.
std::string table_output(const Request& request);

// deviation: for each null and component, zero x tone x mult / 1000 in kHz.
std::string deviation_output(const Request& request);

}  // namespace cli
