// Turning the bytes a terminal's keyboard sends into PC keys. The parser
// reads no clock: it is told the time at which bytes arrive, and says when
// the sequence under way runs out of time.
#pragma once

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <span>

namespace con {

// One key as the PC keyboard gives it: an ordinary byte, or an extended key
// (0, then code).
struct PcKey {
    std::uint8_t code;
    bool extended;
    bool operator==(const PcKey&) const = default;
};

// Moves whole keys from the front of `keys` into out as PC key bytes, as
// many as fit in room bytes (an extended key's two bytes are never split),
// and gives the number of bytes.
int move_keys(std::deque<PcKey>& keys, std::uint8_t* out, int room);

// Parses what a terminal sends for its keys: plain bytes; the escape
// sequences of xterm, tmux/screen, rxvt and the Linux console; Esc and a
// printable byte within the escape wait as an Alt key; and, on a UTF-8
// terminal, each character of several bytes as one key. A sequence cut
// between two reads waits inside the parser for the rest, up to ESCAPE_WAIT
// after its last byte.
class KeyParser {
public:
    using Clock = std::chrono::steady_clock;
    using Time = Clock::time_point;

    // How long the rest of a sequence may take after its last byte: then a
    // lone Esc is the Esc key, and a byte after it is a key of its own.
    static constexpr std::chrono::milliseconds ESCAPE_WAIT{25};
    // The deadline while no sequence is under way.
    static constexpr Time NO_DEADLINE = Time::max();

    // utf8: the terminal encodes characters in UTF-8; otherwise every byte
    // of 128 or more is a key of its own, with its own code.
    explicit KeyParser(bool utf8 = false) : utf8_(utf8) {}

    // Parses bytes that arrived at now; a sequence whose deadline had passed
    // by then is expired first. Each key they complete goes to the back of
    // keys(). Unknown escape sequences are dropped whole, and so are the
    // terminal's reports that are no keys: an X10 mouse report (ESC [ M and
    // three bytes) and an operating system command's reply (ESC ] up to BEL
    // or ESC \).
    void feed(std::span<const std::uint8_t> bytes, Time now);
    // When the sequence under way runs out of time; NO_DEADLINE if none is.
    Time deadline() const { return deadline_; }
    // Whether the bytes so far end inside a sequence.
    bool incomplete() const { return state_ != State::ground; }
    // Once now has reached the deadline, ends the sequence under way: a lone
    // Esc is the Esc key, Esc O is Alt+O, a partial UTF-8 character is
    // key::OTHER_CHARACTER and any other partial sequence is dropped.
    // Before the deadline it does nothing.
    void expire(Time now);
    // Whether Ctrl-Z, the suspend key, came since the last call.
    bool take_suspend();

    // The keys parsed and not yet taken, oldest first.
    const std::deque<PcKey>& keys() const { return keys_; }
    // Moves whole keys from the front of keys() into out, as con::move_keys.
    int move_keys(std::uint8_t* out, int room) { return con::move_keys(keys_, out, room); }

private:
    enum class State { ground, escape, csi, linux_function, ss3, utf8, mouse, osc, osc_escape };
    static constexpr std::size_t MAX_SEQUENCE = 16;

    void take(std::uint8_t byte);
    void take_in_ground(std::uint8_t byte);
    void take_after_escape(std::uint8_t byte);
    bool take_in_sequence(std::uint8_t byte);
    void take_in_report(std::uint8_t byte);
    void start_character(std::uint8_t byte);
    bool continue_character(std::uint8_t byte);
    void append(std::uint8_t byte);
    void finish();
    void reset();

    bool utf8_;
    State state_ = State::ground;
    Time deadline_ = NO_DEADLINE;
    char sequence_[MAX_SEQUENCE] = {};
    std::size_t length_ = 0;
    bool too_long_ = false;  // the sequence outgrew sequence_: it is dropped
    bool suspend_ = false;
    int mouse_bytes_left_ = 0;  // of an X10 mouse report under way

    // A UTF-8 character under way.
    char32_t character_ = 0;       // its bits so far
    int continuations_left_ = 0;   // bytes still to come
    std::uint8_t next_low_ = 0x80; // the range the next byte must lie in
    std::uint8_t next_high_ = 0xBF;

    std::deque<PcKey> keys_;
};

// The poll timeout that lasts until `until`: whole milliseconds, rounded up
// so that the wait never ends just before it; -1 for no deadline.
int timeout_until(KeyParser::Time until, KeyParser::Time now);

}  // namespace con
