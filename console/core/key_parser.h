// Turning the bytes a terminal's keyboard sends into PC key bytes.
#pragma once

#include <cstddef>
#include <cstdint>
#include <deque>

namespace con {

// One key as the PC keyboard gives it: an ordinary byte, or an extended key
// (0, then code).
struct PcKey {
    std::uint8_t code;
    bool extended;
    bool operator==(const PcKey&) const = default;
};

// Parses what a terminal sends for its keys: plain bytes, and the escape
// sequences of xterm, tmux/screen, rxvt and the Linux console. A sequence cut
// between two reads waits inside the parser for the rest.
class KeyParser {
public:
    // Parses bytes read from the terminal; each key they complete goes to
    // the back of keys. Unknown escape sequences are dropped whole.
    void feed(const std::uint8_t* bytes, std::size_t count, std::deque<PcKey>& keys);
    // Whether the bytes so far end inside an escape sequence.
    bool incomplete() const { return state_ != State::ground; }
    // The rest of a sequence did not come: a lone Esc becomes the Esc key,
    // a partial sequence is dropped.
    void expire(std::deque<PcKey>& keys);
    // Whether Ctrl-Z, the suspend key, came since the last call.
    bool take_suspend();

private:
    enum class State { ground, escape, csi, linux_function, ss3 };
    static constexpr std::size_t MAX_SEQUENCE = 16;

    void take(std::uint8_t byte, std::deque<PcKey>& keys);
    void take_in_ground(std::uint8_t byte, std::deque<PcKey>& keys);
    void append(std::uint8_t byte);
    void finish(std::deque<PcKey>& keys);
    void reset();

    State state_ = State::ground;
    char sequence_[MAX_SEQUENCE] = {};
    std::size_t length_ = 0;
    bool too_long_ = false;  // the sequence outgrew sequence_: it is dropped
    bool suspend_ = false;
};

// Moves whole keys from the front of keys into out as PC key bytes, as many
// as fit in room bytes (an extended key's two bytes are never split), and
// gives the number of bytes.
int move_keys(std::deque<PcKey>& keys, std::uint8_t* out, int room);

}  // namespace con
