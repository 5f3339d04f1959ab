// Runs the interactive calculator on the in-memory back end, so that the
// command line's text table is the screen itself rather than a copy of it.
#include "screen_rows.h"

#include <stdexcept>

#include "memory_run.h"
#include "nuldev.h"

namespace cli {
namespace {

// Row y (1-based) of a screen, trailing blanks trimmed.
std::string screen_row(const con::Screen& screen, int y) {
    std::string text;
    for (const con::Cell& cell : screen.cells[y - 1]) text += static_cast<char>(cell.ch);
    return text.erase(text.find_last_not_of(' ') + 1);
}

void fresh_calculator() {
    init_working_values();
    nuldev();
}

}  // namespace

// The keys end at the select prompt after the last entry, where the rows
// are taken; Q and Y then quit.
std::vector<std::string> screen_after(const std::string& keys) {
    const std::optional<con::Screen> shown = con::run_keys(fresh_calculator, keys, "qy");
    if (!shown) throw std::logic_error("the calculator never waited for a key");
    std::vector<std::string> rows;
    for (int y = 1; y < con::ROWS; ++y) rows.push_back(screen_row(*shown, y));
    return rows;
}

}  // namespace cli
