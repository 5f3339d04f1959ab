// The browser back end: draws the screen model as the page's grid of cells
// and takes the bytes the page turns its key events into, through the same
// key parser as the terminal.
#pragma once

#include "backend.h"
#include "key_parser.h"

namespace con::web {

class WebBackend : public Backend {
public:
    int read_keys(std::uint8_t* out, int room, int timeout_ms) override;
    // The page flashes and beeps once what the model shows is painted.
    void bell() override;
    // Keys typed meanwhile stay queued in the page.
    void pause(unsigned ms) override;
    // Nothing but this back end paints the page's grid.
    void screen_overwritten() override {}

    // Paints the cells that differ from what the page shows, then the cursor.
    void draw();
    // Waits for any key at all and drops it: the key that starts a new run.
    void wait_for_any_key();

private:
    // Feeds the parser every chunk of bytes the page holds, each at the time
    // it arrived.
    void take_arrived();
    // Waits up to timeout_ms (-1: for ever) for bytes, then takes them.
    void wait_and_take(int timeout_ms, bool idle);

    KeyParser parser_{true};  // the page gives characters in UTF-8
    Cell shown_[ROWS][COLS] = {};
    bool shown_valid_ = false;
};

}  // namespace con::web
