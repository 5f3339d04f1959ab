// The real terminal back end: draws the screen model through Display and
// reads the keyboard's bytes from standard input itself.
#pragma once

#include <deque>

#include "backend.h"
#include "drawing.h"
#include "key_parser.h"

namespace con::terminal {

class TerminalBackend : public Backend {
public:
    explicit TerminalBackend(bool unicode) : display_(unicode) {}

    int read_keys(std::uint8_t* out, int room, int timeout_ms) override;
    void bell() override { Display::bell(); }
    void pause(unsigned ms) override;
    bool wait_to_write(int fd, int timeout_ms) override;
    void screen_overwritten() override { display_.fit_to_window(); }
    // Brings the terminal up to date with the model.
    void draw() { display_.draw(); }

private:
    void wait_once(int timeout_ms, bool drawing);
    void read_terminal();

    Display display_;
    KeyParser parser_;
    std::deque<PcKey> keys_;           // parsed keys the program has not taken yet
    long long sequence_deadline_ = 0;  // when a partial escape sequence expires
};

}  // namespace con::terminal
