// The calculator's own screen, run on the in-memory console: what it shows
// after a script of keys, as text.
#pragma once

#include <string>
#include <vector>

namespace cli {

// Starts the calculator, types keys (each byte one key), and gives rows 1 to
// 24 as the screen shows them at the next select prompt, trailing blanks
// trimmed; the calculator is then quit.
std::vector<std::string> screen_after(const std::string& keys);

}  // namespace cli
