// The Win32 console back end: draws the screen model through Display and
// reads the console's input events as PC keys itself.
#pragma once

#include <windows.h>

#include <deque>

#include "backend.h"
#include "display.h"
#include "key_parser.h"

namespace con::win32 {

class ConsoleBackend : public Backend {
public:
    // Reads key events from `input`, draws in `buffer`; a wait ends early,
    // with Ending thrown, once `ending` is signalled.
    ConsoleBackend(HANDLE input, HANDLE buffer, HANDLE ending) : input_(input), ending_(ending), display_(buffer) {}

    int read_keys(std::uint8_t* out, int room, int timeout_ms) override;
    // The screen is brought up to date first, so that what the program
    // showed just before the bell stands when it sounds.
    void bell() override {
        draw();
        display_.bell();
    }
    void pause(unsigned ms) override;
    void screen_overwritten() override { display_.fit_to_window(); }
    // Brings the console up to date with the model.
    void draw() { display_.draw(); }

private:
    bool wait_once(DWORD timeout_ms, bool drawing);
    void read_events(bool drawing);

    HANDLE input_;
    HANDLE ending_;
    Display display_;
    std::deque<PcKey> keys_;  // keys read and not taken yet, oldest first
};

}  // namespace con::win32
