// Running a program on the in-memory console from start to end: the back end
// of the tests, and of the command line, whose text table is the
// calculator's own screen.
#pragma once

#include <optional>
#include <string_view>

#include "backend.h"

namespace con {

// Runs `program` on the in-memory back end and an in-memory file service,
// typing each byte of `keys` as one key. At the first wait for a key once
// they are used up, the screen is taken; then each byte of `quit_keys` is
// typed, and those must bring the program to its end (otherwise OutOfKeys
// is thrown, as for a test's script). Gives the screen taken, or nothing
// when the program ended before it used up `keys`.
std::optional<Screen> run_keys(void (*program)(), std::string_view keys, std::string_view quit_keys);

}  // namespace con
