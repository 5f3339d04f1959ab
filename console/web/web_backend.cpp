// The browser back end's waits, its bell and its paint of the model.
#include "web_backend.h"

#include <emscripten.h>

#include <chrono>
#include <cstring>
#include <span>

#include "cp437.h"
#include "page.h"

namespace con::web {
namespace {

using Clock = KeyParser::Clock;

KeyParser::Time time_of(double ms) {
    return KeyParser::Time(std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double, std::milli>(ms)));
}

}  // namespace

// As the terminal reads: a sequence under way gets until the parser's
// deadline for its rest, then the keys or the timeout end the wait.
int WebBackend::read_keys(std::uint8_t* out, int room, int timeout_ms) {
    const bool blocking = timeout_ms != 0;
    if (blocking) draw();
    const KeyParser::Time end =
        timeout_ms > 0 ? Clock::now() + std::chrono::milliseconds(timeout_ms) : KeyParser::NO_DEADLINE;
    take_arrived();
    for (;;) {
        const KeyParser::Time now = Clock::now();
        parser_.expire(now);
        if (parser_.incomplete()) {
            wait_and_take(timeout_until(parser_.deadline(), now), false);
            continue;
        }
        if (!parser_.keys().empty() || !blocking || now >= end) break;
        wait_and_take(timeout_until(end, now), true);
    }
    return parser_.move_keys(out, room);
}

void WebBackend::bell() {
    draw();
    page::ring();
}

void WebBackend::pause(unsigned ms) {
    draw();
    emscripten_sleep(ms);
}

void WebBackend::wait_for_any_key() {
    page::wait_for_bytes(-1, true);
    std::uint8_t bytes[64];
    double arrived = 0;
    while (page::take_chunk(bytes, sizeof bytes, &arrived) >= 0) {}
    parser_ = KeyParser(true);
}

void WebBackend::take_arrived() {
    std::uint8_t bytes[256];
    double arrived = 0;
    for (int n; (n = page::take_chunk(bytes, sizeof bytes, &arrived)) >= 0;) {
        parser_.feed(std::span<const std::uint8_t>(bytes, static_cast<std::size_t>(n)), time_of(arrived));
        // Ctrl-Z suspends nothing in a page: it is no key either.
        parser_.take_suspend();
    }
}

void WebBackend::wait_and_take(int timeout_ms, bool idle) {
    page::wait_for_bytes(timeout_ms, idle);
    take_arrived();
}

void WebBackend::draw() {
    const Screen& model = screen();
    for (int row = 0; row < ROWS; ++row) {
        if (shown_valid_ && std::memcmp(shown_[row], model.cells[row], sizeof shown_[row]) == 0) continue;
        for (int column = 0; column < COLS; ++column) {
            const Cell cell = model.cells[row][column];
            Cell& shown = shown_[row][column];
            if (shown_valid_ && shown.ch == cell.ch && shown.attr == cell.attr) continue;
            page::paint_cell(row, column, cp437_glyph(cell.ch), cell.attr);
            shown = cell;
        }
    }
    shown_valid_ = true;
    page::paint_cursor(model.x, model.y, model.cursor_start, model.cursor_end);
}

}  // namespace con::web
