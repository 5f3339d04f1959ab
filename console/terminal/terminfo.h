// What the terminal back end learns from terminfo before curses starts.
#pragma once

#include <cstddef>
#include <span>

namespace con {

// Looks the terminal type up in terminfo, writing nothing to the terminal.
// Gives true when the screen can be drawn on it, and puts into `restore` the
// string capabilities named in `undo`, in that order and without their
// padding, leaving out those the type lacks, with their count of bytes in
// restore_length. Otherwise gives false with the reason, one line, in
// `reason`.
bool look_up_terminal(const char* term, std::span<const char* const> undo, char* restore,
                      std::size_t restore_size, std::size_t& restore_length, char* reason,
                      std::size_t reason_size);

}  // namespace con
