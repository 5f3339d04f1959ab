// Turns a fuzz input into the bytes a UTF-8 terminal sends for what a user
// types. Printable bytes and the usual control keys stand for themselves, so
// that seed inputs read as key strokes; the other byte values stand for Enter
// and the command keys (most of them), extended keys as escape sequences and
// Alt keys, characters of several bytes, number pieces such as "+INF", and
// markers that paste the next few keys as one burst (where Esc and a letter
// are an Alt key).
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace fuzz {

// One step of the user: chunks of terminal bytes, one per wait for a key.
struct Step {
    std::vector<std::string> chunks;
    bool may_save = false;   // a Save Scrn key is among the keys
    bool full_device = false;  // the name of the device that is always full
};

// Whether the Save Scrn prompt may be given the names of the full and the
// null device; without them it gets only a name in a missing folder.
void name_devices(bool present);

class KeyStream {
public:
    KeyStream(const std::uint8_t* data, std::size_t size) : p_(data), end_(data + size) {}

    bool done() const { return p_ == end_; }

    // The next step. naming says the program is reading a file name: then
    // no key may lead the name out of the working directory.
    Step next(bool naming);

private:
    // Decodes one key (or a token of several keys) from the input, as the
    // terminal's bytes; whole says they arrive in one read.
    std::string key(bool naming, Step& step, bool& whole);

    const std::uint8_t* p_;
    const std::uint8_t* end_;
};

}  // namespace fuzz
