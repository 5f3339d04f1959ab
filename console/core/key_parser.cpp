// The terminal's key sequences and their PC keys.
#include "key_parser.h"

#include <string_view>

namespace con {
namespace {

using namespace std::string_view_literals;

constexpr std::uint8_t ESC = 0x1b;
constexpr std::uint8_t CTRL_Z = 26;

// An ordinary key, and an extended key (0, then code).
constexpr PcKey plain(std::uint8_t code) { return PcKey{code, false}; }
constexpr PcKey extended(std::uint8_t code) { return PcKey{code, true}; }

struct KeyName {
    std::string_view sequence;
    PcKey key;
};

// Every byte and sequence that does not stand for itself. Escape sequences
// appear in their plain form: CSI sequences ending in a letter without their
// parameters (ESC [ 1 ; 5 A is ESC [ A), those ending in ~ ^ $ @ with only the
// first parameter and ~, SS3 sequences without parameters.
constexpr KeyName KEYS[] = {
    {"\r"sv, plain(13)},  {"\n"sv, plain(13)},  {"\x7f"sv, plain(8)}, {"\0"sv, extended(3)},
    // Arrows: xterm normal and application mode; rxvt shifted and control.
    {"\x1b[A"sv, extended(72)}, {"\x1bOA"sv, extended(72)}, {"\x1b[a"sv, extended(72)}, {"\x1bOa"sv, extended(72)},
    {"\x1b[B"sv, extended(80)}, {"\x1bOB"sv, extended(80)}, {"\x1b[b"sv, extended(80)}, {"\x1bOb"sv, extended(80)},
    {"\x1b[C"sv, extended(77)}, {"\x1bOC"sv, extended(77)}, {"\x1b[c"sv, extended(77)}, {"\x1bOc"sv, extended(77)},
    {"\x1b[D"sv, extended(75)}, {"\x1bOD"sv, extended(75)}, {"\x1b[d"sv, extended(75)}, {"\x1bOd"sv, extended(75)},
    // Home and End: xterm, tmux/screen and the Linux console, rxvt.
    {"\x1b[H"sv, extended(71)}, {"\x1bOH"sv, extended(71)}, {"\x1b[1~"sv, extended(71)}, {"\x1b[7~"sv, extended(71)},
    {"\x1b[F"sv, extended(79)}, {"\x1bOF"sv, extended(79)}, {"\x1b[4~"sv, extended(79)}, {"\x1b[8~"sv, extended(79)},
    {"\x1b[2~"sv, extended(82)}, {"\x1b[3~"sv, extended(83)},  // Ins, Del
    {"\x1b[5~"sv, extended(73)}, {"\x1b[6~"sv, extended(81)},  // PgUp, PgDn
    {"\x1b[Z"sv, extended(15)},                                // Shift-Tab
    // F1 to F5: xterm and tmux (SS3, and CSI with modifiers), rxvt, Linux console.
    {"\x1bOP"sv, extended(59)}, {"\x1b[P"sv, extended(59)}, {"\x1b[11~"sv, extended(59)}, {"\x1b[[A"sv, extended(59)},
    {"\x1bOQ"sv, extended(60)}, {"\x1b[Q"sv, extended(60)}, {"\x1b[12~"sv, extended(60)}, {"\x1b[[B"sv, extended(60)},
    {"\x1bOR"sv, extended(61)}, {"\x1b[R"sv, extended(61)}, {"\x1b[13~"sv, extended(61)}, {"\x1b[[C"sv, extended(61)},
    {"\x1bOS"sv, extended(62)}, {"\x1b[S"sv, extended(62)}, {"\x1b[14~"sv, extended(62)}, {"\x1b[[D"sv, extended(62)},
    {"\x1b[15~"sv, extended(63)}, {"\x1b[[E"sv, extended(63)},
    // F6 to F12: the same everywhere.
    {"\x1b[17~"sv, extended(64)}, {"\x1b[18~"sv, extended(65)}, {"\x1b[19~"sv, extended(66)},
    {"\x1b[20~"sv, extended(67)}, {"\x1b[21~"sv, extended(68)}, {"\x1b[23~"sv, extended(133)},
    {"\x1b[24~"sv, extended(134)},
    // The keypad in application mode.
    {"\x1bOM"sv, plain(13)},  {"\x1bOj"sv, plain('*')}, {"\x1bOk"sv, plain('+')}, {"\x1bOl"sv, plain(',')},
    {"\x1bOm"sv, plain('-')}, {"\x1bOn"sv, plain('.')}, {"\x1bOo"sv, plain('/')}, {"\x1bOp"sv, plain('0')},
    {"\x1bOq"sv, plain('1')}, {"\x1bOr"sv, plain('2')}, {"\x1bOs"sv, plain('3')}, {"\x1bOt"sv, plain('4')},
    {"\x1bOu"sv, plain('5')}, {"\x1bOv"sv, plain('6')}, {"\x1bOw"sv, plain('7')}, {"\x1bOx"sv, plain('8')},
    {"\x1bOy"sv, plain('9')},
};

// The key a byte or plain-form sequence stands for, or null if none.
const PcKey* find_key(std::string_view sequence) {
    for (const KeyName& name : KEYS)
        if (name.sequence == sequence) return &name.key;
    return nullptr;
}

// The classes of bytes in a control sequence.
bool is_parameter(std::uint8_t byte) { return byte >= 0x30 && byte <= 0x3f; }
bool is_intermediate(std::uint8_t byte) { return byte >= 0x20 && byte <= 0x2f; }
bool is_final(std::uint8_t byte) { return byte >= 0x40 && byte <= 0x7e; }
bool is_digit(char c) { return c >= '0' && c <= '9'; }

// Whether parameters hold only digits and semicolons (no private markers).
bool plain_parameters(std::string_view parameters) {
    for (char c : parameters)
        if (!is_digit(c) && c != ';') return false;
    return true;
}

// The plain form of a complete sequence, written into buffer; empty if the
// sequence cannot stand for a key.
std::string_view plain_form(std::string_view sequence, char (&buffer)[16]) {
    const char introducer = sequence[1];
    const char last = sequence.back();
    if (introducer == '[' && sequence.size() == 4 && sequence[2] == '[') return sequence;  // ESC [ [ A
    const std::string_view parameters = sequence.substr(2, sequence.size() - 3);
    if (!plain_parameters(parameters)) return {};
    std::size_t length = 0;
    buffer[length++] = '\x1b';
    buffer[length++] = introducer;
    const bool numbered = introducer == '[' && (last == '~' || last == '^' || last == '$' || last == '@');
    if (numbered) {
        for (std::size_t i = 0; i < parameters.size() && is_digit(parameters[i]); ++i)
            buffer[length++] = parameters[i];
        buffer[length++] = '~';
    } else {
        buffer[length++] = last;
    }
    return std::string_view(buffer, length);
}

}  // namespace

void KeyParser::feed(const std::uint8_t* bytes, std::size_t count, std::deque<PcKey>& keys) {
    for (std::size_t i = 0; i < count; ++i) take(bytes[i], keys);
}

void KeyParser::expire(std::deque<PcKey>& keys) {
    if (state_ == State::escape) keys.push_back(plain(ESC));
    reset();
}

bool KeyParser::take_suspend() {
    const bool requested = suspend_;
    suspend_ = false;
    return requested;
}

// Advances the parser by one byte. A byte that cannot continue the sequence
// under way ends it (a lone Esc as the Esc key, anything longer dropped) and
// is then taken afresh.
void KeyParser::take(std::uint8_t byte, std::deque<PcKey>& keys) {
    switch (state_) {
        case State::ground:
            take_in_ground(byte, keys);
            return;
        case State::escape:
            if (byte == '[' || byte == 'O') {
                append(byte);
                state_ = byte == '[' ? State::csi : State::ss3;
                return;
            }
            keys.push_back(plain(ESC));
            break;
        case State::csi:
            if (length_ == 2 && byte == '[') {
                append(byte);
                state_ = State::linux_function;
                return;
            }
            // rxvt ends shifted editing keys with $, which is otherwise an
            // intermediate byte.
            if (is_final(byte) || byte == '$') {
                append(byte);
                finish(keys);
                return;
            }
            if (is_parameter(byte) || is_intermediate(byte)) {
                append(byte);
                return;
            }
            break;
        case State::ss3:
            if (is_parameter(byte)) {
                append(byte);
                return;
            }
            [[fallthrough]];
        case State::linux_function:
            if (is_final(byte)) {
                append(byte);
                finish(keys);
                return;
            }
            break;
    }
    reset();
    take_in_ground(byte, keys);
}

// A byte outside any sequence: Esc begins one, Ctrl-Z asks for a suspend,
// and the rest are keys, most of them as themselves.
void KeyParser::take_in_ground(std::uint8_t byte, std::deque<PcKey>& keys) {
    if (byte == ESC) {
        append(byte);
        state_ = State::escape;
        return;
    }
    if (byte == CTRL_Z) {
        suspend_ = true;
        return;
    }
    const char c = static_cast<char>(byte);
    const PcKey* key = find_key(std::string_view(&c, 1));
    keys.push_back(key ? *key : plain(byte));
}

// Adds a byte to the sequence under way; one too many marks it too long.
void KeyParser::append(std::uint8_t byte) {
    if (length_ == MAX_SEQUENCE) {
        too_long_ = true;
        return;
    }
    sequence_[length_++] = static_cast<char>(byte);
}

// A sequence has its final byte: its key goes to keys if it is a known one.
void KeyParser::finish(std::deque<PcKey>& keys) {
    if (!too_long_) {
        char buffer[MAX_SEQUENCE];
        const std::string_view form = plain_form(std::string_view(sequence_, length_), buffer);
        if (const PcKey* key = form.empty() ? nullptr : find_key(form)) keys.push_back(*key);
    }
    reset();
}

// Back outside any sequence.
void KeyParser::reset() {
    state_ = State::ground;
    length_ = 0;
    too_long_ = false;
}

int move_keys(std::deque<PcKey>& keys, std::uint8_t* out, int room) {
    int count = 0;
    while (!keys.empty()) {
        const PcKey key = keys.front();
        if (count + (key.extended ? 2 : 1) > room) break;
        if (key.extended) out[count++] = 0;
        out[count++] = key.code;
        keys.pop_front();
    }
    return count;
}

}  // namespace con
