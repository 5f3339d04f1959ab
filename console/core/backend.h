// The screen model and the interface every console back end implements.
// The model is the single truth about the screen: console routines change it,
// and a back end only draws it and supplies key bytes.
#pragma once

#include <cstdint>

#include "console.h"
#include "file_service.h"

namespace con {

struct Cell {
    std::uint8_t ch;    // code page 437 character
    std::uint8_t attr;  // PC attribute: background << 4 | foreground
};

struct Screen {
    Cell cells[ROWS][COLS];  // [row - 1][column - 1]
    int x;                   // cursor column, 1 to 80
    int y;                   // cursor row, 1 to 25
    std::uint8_t attr;       // current attribute
    std::uint8_t cursor_start;  // first scan line; bit 5 hides the cursor
    std::uint8_t cursor_end;    // last scan line
};

// The model the console works on and the back end draws.
Screen& screen();

// A back end draws the model and delivers keys as PC key bytes: an ordinary
// key as its byte, an extended key as 0 then its code, never split.
class Backend {
public:
    virtual ~Backend() = default;
    // Puts up to `room` key bytes (room >= 2) into `out` and gives their count.
    // With timeout_ms 0 it draws nothing and takes what has arrived, letting
    // only the rest of an escape sequence already under way come (at most the
    // escape wait); otherwise it first draws the model, then waits up to
    // timeout_ms (-1: for ever) for a key.
    virtual int read_keys(std::uint8_t* out, int room, int timeout_ms) = 0;
    // Sounds the bell once what the model shows is drawn.
    virtual void bell() = 0;
    // Draws the model, then idles for ms milliseconds.
    virtual void pause(unsigned ms) = 0;
    // Something other than the back end has written on the screen it draws
    // (a capture to the terminal device): the next draw sends the whole screen.
    virtual void screen_overwritten() = 0;
};

// Makes `backend` the active back end and `files` the files the console
// writes, and resets the model and the key queue to a freshly started
// console: all blank in attribute 7, cursor at (1,1) and shown.
void attach(Backend* backend, FileService* files);
// Leaves no back end active: the console is not used again until the next attach.
void detach();

// The cursor shape a console starts with.
constexpr std::uint8_t CURSOR_START = 6;
constexpr std::uint8_t CURSOR_END = 7;
constexpr std::uint8_t CURSOR_HIDDEN = 0x20;

}  // namespace con
