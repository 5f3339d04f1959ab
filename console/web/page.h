// The calls between the browser back end and the page's script: what the
// page paints, rings and downloads, and the key bytes it hands over.
#pragma once

#include <cstddef>
#include <cstdint>

namespace con::web::page {

// Paints cell (row, column), both 0-based: a Unicode character in a PC attribute.
void paint_cell(int row, int column, char32_t glyph, std::uint8_t attr);
// Puts the cursor at column x, row y (1-based) with the PC's scan lines
// start to end of 8; bit 5 of start hides it. Ends one paint.
void paint_cursor(int x, int y, int start, int end);
// Flashes the grid and beeps, where the page may sound.
void ring();
// Offers `length` bytes as a download called `name`.
void download(const char* name, const std::uint8_t* bytes, std::size_t length);
// Shows or hides the line that says the calculator has ended.
void show_ended(bool ended);

// Copies up to room bytes of the oldest chunk of key bytes the page holds
// into out and gives their count, with the time they arrived on the
// clock of std::chrono::steady_clock in ms; -1 when it holds none.
int take_chunk(std::uint8_t* out, int room, double* arrived_ms);
// Waits until the page holds key bytes or timeout_ms passes (-1: for ever).
// idle: the program waits for a key and has nothing else to do.
void wait_for_bytes(int timeout_ms, bool idle);

}  // namespace con::web::page
