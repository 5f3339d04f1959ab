// Runs the interactive calculator on the in-memory back end, so that the
// command line's text table is the screen itself rather than a copy of it.
#include "screen_rows.h"

#include <stdexcept>

#include "backend.h"
#include "memory_backend.h"
#include "nuldev.h"

namespace cli {
namespace {

// Row y (1-based) of the model, trailing blanks trimmed.
std::string model_row(int y) {
    std::string text;
    for (const con::Cell& cell : con::screen().cells[y - 1]) text += static_cast<char>(cell.ch);
    return text.erase(text.find_last_not_of(' ') + 1);
}

}  // namespace

std::vector<std::string> screen_after(const std::string& keys) {
    con::MemoryBackend backend;
    backend.type(keys);
    std::vector<std::string> rows;
    // The first wait with the script used up is the select prompt after the
    // last entry: take the rows there, then answer Q and Y.
    backend.on_wait = [&] {
        if (!rows.empty() || !backend.script_done()) return;
        for (int y = 1; y < con::ROWS; ++y) rows.push_back(model_row(y));
        backend.type("qy");
    };
    con::attach(&backend);
    init_working_values();
    try {
        nuldev();
    } catch (const con::OutOfKeys&) {
        // the quit was not confirmed; the rows are taken all the same
    }
    con::detach();
    if (rows.empty()) throw std::logic_error("the calculator never waited for a key");
    return rows;
}

}  // namespace cli
