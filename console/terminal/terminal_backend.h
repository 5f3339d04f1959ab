// The real terminal back end: draws the screen model through Display and
// reads the keyboard's bytes from standard input itself.
#pragma once

#include "backend.h"
#include "drawing.h"
#include "key_parser.h"

namespace con::terminal {

using Clock = KeyParser::Clock;

// The poll timeout of a deadline, the key parser's.
using con::timeout_until;

class TerminalBackend : public Backend {
public:
    // unicode: the locale encodes in UTF-8, for the glyphs drawn and the
    // characters typed.
    explicit TerminalBackend(bool unicode) : display_(unicode), parser_(unicode) {}

    int read_keys(std::uint8_t* out, int room, int timeout_ms) override;
    // The screen is brought up to date first, so that what the program
    // showed just before the bell stands when it sounds.
    void bell() override {
        draw();
        Display::bell();
    }
    void pause(unsigned ms) override;
    void screen_overwritten() override { display_.fit_to_window(); }
    // Brings the terminal up to date with the model.
    void draw() { display_.draw(); }
    // The last update of a run: as draw(), a blank screen in the terminal's
    // own colours.
    void draw_last() { display_.draw_last(); }
    // The file service's wait for the descriptor fd to take more bytes: up
    // to timeout_ms, less when a signal is served meanwhile (the screen is
    // redrawn after a resize or a continue; an ending signal unwinds out of
    // it). False when it cannot wait at all.
    bool wait_to_write(int fd, int timeout_ms);

private:
    void wait_once(int timeout_ms, bool drawing);
    int wait_for(int fd, short events, int timeout_ms, bool drawing);
    void read_terminal();

    Display display_;
    KeyParser parser_;  // holds the parsed keys the program has not taken yet
};

}  // namespace con::terminal
