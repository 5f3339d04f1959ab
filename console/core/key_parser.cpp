// The terminal's key sequences and their PC keys, in one table.
#include "key_parser.h"

#include <string_view>

#include "console.h"
#include "cp437.h"

namespace con {
namespace {

using namespace std::string_view_literals;

constexpr std::uint8_t ESC = 0x1b;
constexpr std::uint8_t BEL = 0x07;
constexpr std::uint8_t CTRL_Z = 26;

// An ordinary key, and an extended key (0, then code).
constexpr PcKey plain(int code) { return PcKey{static_cast<std::uint8_t>(code), false}; }
constexpr PcKey extended(int code) { return PcKey{static_cast<std::uint8_t>(code), true}; }

struct KeyName {
    std::string_view sequence;
    PcKey key;
};

// Every byte and sequence that does not stand for itself. Escape sequences
// appear in their plain form: CSI sequences ending in a letter without their
// parameters (ESC [ 1 ; 5 A is ESC [ A), those ending in ~ ^ $ @ with only the
// first parameter and ~, SS3 sequences without parameters; an Alt key as Esc
// and the key's small letter.
constexpr KeyName KEYS[] = {
    {"\r"sv, plain(key::ENTER)}, {"\n"sv, plain(key::ENTER)}, {"\x7f"sv, plain(key::BACKSPACE)},
    {"\0"sv, extended(key::CTRL_AT)},
    // Arrows: xterm normal and application mode; rxvt shifted and control.
    {"\x1b[A"sv, extended(key::UP)}, {"\x1bOA"sv, extended(key::UP)},
    {"\x1b[a"sv, extended(key::UP)}, {"\x1bOa"sv, extended(key::UP)},
    {"\x1b[B"sv, extended(key::DOWN)}, {"\x1bOB"sv, extended(key::DOWN)},
    {"\x1b[b"sv, extended(key::DOWN)}, {"\x1bOb"sv, extended(key::DOWN)},
    {"\x1b[C"sv, extended(key::RIGHT)}, {"\x1bOC"sv, extended(key::RIGHT)},
    {"\x1b[c"sv, extended(key::RIGHT)}, {"\x1bOc"sv, extended(key::RIGHT)},
    {"\x1b[D"sv, extended(key::LEFT)}, {"\x1bOD"sv, extended(key::LEFT)},
    {"\x1b[d"sv, extended(key::LEFT)}, {"\x1bOd"sv, extended(key::LEFT)},
    // Home and End: xterm, tmux/screen and the Linux console, rxvt.
    {"\x1b[H"sv, extended(key::HOME)}, {"\x1bOH"sv, extended(key::HOME)},
    {"\x1b[1~"sv, extended(key::HOME)}, {"\x1b[7~"sv, extended(key::HOME)},
    {"\x1b[F"sv, extended(key::END)}, {"\x1bOF"sv, extended(key::END)},
    {"\x1b[4~"sv, extended(key::END)}, {"\x1b[8~"sv, extended(key::END)},
    {"\x1b[2~"sv, extended(key::INS)}, {"\x1b[3~"sv, extended(key::DEL)},
    {"\x1b[5~"sv, extended(key::PGUP)}, {"\x1b[6~"sv, extended(key::PGDN)},
    {"\x1b[Z"sv, extended(key::SHIFT_TAB)},
    // F1 to F5: xterm and tmux (SS3, and CSI with modifiers), rxvt, Linux console.
    {"\x1bOP"sv, extended(key::F1)}, {"\x1b[P"sv, extended(key::F1)},
    {"\x1b[11~"sv, extended(key::F1)}, {"\x1b[[A"sv, extended(key::F1)},
    {"\x1bOQ"sv, extended(key::F2)}, {"\x1b[Q"sv, extended(key::F2)},
    {"\x1b[12~"sv, extended(key::F2)}, {"\x1b[[B"sv, extended(key::F2)},
    {"\x1bOR"sv, extended(key::F3)}, {"\x1b[R"sv, extended(key::F3)},
    {"\x1b[13~"sv, extended(key::F3)}, {"\x1b[[C"sv, extended(key::F3)},
    {"\x1bOS"sv, extended(key::F4)}, {"\x1b[S"sv, extended(key::F4)},
    {"\x1b[14~"sv, extended(key::F4)}, {"\x1b[[D"sv, extended(key::F4)},
    {"\x1b[15~"sv, extended(key::F5)}, {"\x1b[[E"sv, extended(key::F5)},
    // F6 to F12: the same everywhere.
    {"\x1b[17~"sv, extended(key::F6)}, {"\x1b[18~"sv, extended(key::F7)}, {"\x1b[19~"sv, extended(key::F8)},
    {"\x1b[20~"sv, extended(key::F9)}, {"\x1b[21~"sv, extended(key::F10)}, {"\x1b[23~"sv, extended(key::F11)},
    {"\x1b[24~"sv, extended(key::F12)},
    // The keypad in application mode.
    {"\x1bOM"sv, plain(key::ENTER)}, {"\x1bOj"sv, plain('*')}, {"\x1bOk"sv, plain('+')}, {"\x1bOl"sv, plain(',')},
    {"\x1bOm"sv, plain('-')}, {"\x1bOn"sv, plain('.')}, {"\x1bOo"sv, plain('/')}, {"\x1bOp"sv, plain('0')},
    {"\x1bOq"sv, plain('1')}, {"\x1bOr"sv, plain('2')}, {"\x1bOs"sv, plain('3')}, {"\x1bOt"sv, plain('4')},
    {"\x1bOu"sv, plain('5')}, {"\x1bOv"sv, plain('6')}, {"\x1bOw"sv, plain('7')}, {"\x1bOx"sv, plain('8')},
    {"\x1bOy"sv, plain('9')},
    // Alt and a letter or a key of the top row, as the PC keyboard has them.
    {"\033q"sv, extended(key::ALT_Q)}, {"\033w"sv, extended(key::ALT_W)}, {"\033e"sv, extended(key::ALT_E)},
    {"\033r"sv, extended(key::ALT_R)}, {"\033t"sv, extended(key::ALT_T)}, {"\033y"sv, extended(key::ALT_Y)},
    {"\033u"sv, extended(key::ALT_U)}, {"\033i"sv, extended(key::ALT_I)}, {"\033o"sv, extended(key::ALT_O)},
    {"\033p"sv, extended(key::ALT_P)},
    {"\033a"sv, extended(key::ALT_A)}, {"\033s"sv, extended(key::ALT_S)}, {"\033d"sv, extended(key::ALT_D)},
    {"\033f"sv, extended(key::ALT_F)}, {"\033g"sv, extended(key::ALT_G)}, {"\033h"sv, extended(key::ALT_H)},
    {"\033j"sv, extended(key::ALT_J)}, {"\033k"sv, extended(key::ALT_K)}, {"\033l"sv, extended(key::ALT_L)},
    {"\033z"sv, extended(key::ALT_Z)}, {"\033x"sv, extended(key::ALT_X)}, {"\033c"sv, extended(key::ALT_C)},
    {"\033v"sv, extended(key::ALT_V)}, {"\033b"sv, extended(key::ALT_B)}, {"\033n"sv, extended(key::ALT_N)},
    {"\033m"sv, extended(key::ALT_M)},
    {"\0331"sv, extended(key::ALT_1)}, {"\0332"sv, extended(key::ALT_2)}, {"\0333"sv, extended(key::ALT_3)},
    {"\0334"sv, extended(key::ALT_4)}, {"\0335"sv, extended(key::ALT_5)}, {"\0336"sv, extended(key::ALT_6)},
    {"\0337"sv, extended(key::ALT_7)}, {"\0338"sv, extended(key::ALT_8)}, {"\0339"sv, extended(key::ALT_9)},
    {"\0330"sv, extended(key::ALT_0)}, {"\033-"sv, extended(key::ALT_MINUS)},
    {"\033="sv, extended(key::ALT_EQUALS)},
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

// The Alt key of Esc and a printable byte, or null where the PC has none.
const PcKey* find_alt(std::uint8_t byte) {
    const char letter = byte >= 'A' && byte <= 'Z' ? static_cast<char>(byte - 'A' + 'a') : static_cast<char>(byte);
    const char sequence[2] = {'\x1b', letter};
    return find_key(std::string_view(sequence, 2));
}

bool is_printable(std::uint8_t byte) { return byte >= 0x20 && byte <= 0x7e; }

}  // namespace

void KeyParser::feed(std::span<const std::uint8_t> bytes, Time now) {
    expire(now);
    if (bytes.empty()) return;
    for (std::uint8_t byte : bytes) take(byte);
    deadline_ = incomplete() ? now + ESCAPE_WAIT : NO_DEADLINE;
}

void KeyParser::expire(Time now) {
    if (now < deadline_) return;
    if (state_ == State::escape) keys_.push_back(plain(key::ESC));
    if (state_ == State::ss3 && length_ == 2) keys_.push_back(*find_alt('O'));
    if (state_ == State::utf8) keys_.push_back(plain(key::OTHER_CHARACTER));
    reset();
}

bool KeyParser::take_suspend() {
    const bool requested = suspend_;
    suspend_ = false;
    return requested;
}

int timeout_until(KeyParser::Time until, KeyParser::Time now) {
    if (until == KeyParser::NO_DEADLINE) return -1;
    if (until <= now) return 0;
    return static_cast<int>(std::chrono::ceil<std::chrono::milliseconds>(until - now).count());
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

// Advances the parser by one byte. A byte that cannot continue the sequence
// under way ends it (a lone Esc as the Esc key, a partial character as
// key::OTHER_CHARACTER, anything longer dropped) and is then taken afresh.
void KeyParser::take(std::uint8_t byte) {
    switch (state_) {
        case State::ground:
            take_in_ground(byte);
            return;
        case State::escape:
            take_after_escape(byte);
            return;
        case State::utf8:
            if (continue_character(byte)) return;
            keys_.push_back(plain(key::OTHER_CHARACTER));
            break;
        case State::csi:
        case State::ss3:
        case State::linux_function:
            if (take_in_sequence(byte)) return;
            break;
        case State::mouse:
        case State::osc:
        case State::osc_escape:
            take_in_report(byte);
            return;
    }
    reset();
    take_in_ground(byte);
}

// A byte outside any sequence: Esc begins one, Ctrl-Z asks for a suspend, a
// UTF-8 terminal's byte of 128 or more begins a character, and the rest are
// keys, most of them as themselves.
void KeyParser::take_in_ground(std::uint8_t byte) {
    if (byte == ESC) {
        append(byte);
        state_ = State::escape;
        return;
    }
    if (byte == CTRL_Z) {
        suspend_ = true;
        return;
    }
    if (utf8_ && byte >= 0x80) {
        start_character(byte);
        return;
    }
    const char c = static_cast<char>(byte);
    const PcKey* key = find_key(std::string_view(&c, 1));
    keys_.push_back(key ? *key : plain(byte));
}

// The byte after an Esc: [ and O begin a sequence, ] a command's reply; a
// printable byte makes an Alt key with it (or nothing, where the PC has no
// such key); any other byte leaves the Esc a key of its own and is taken
// afresh.
void KeyParser::take_after_escape(std::uint8_t byte) {
    if (byte == '[' || byte == 'O') {
        append(byte);
        state_ = byte == '[' ? State::csi : State::ss3;
        return;
    }
    if (byte == ']') {
        state_ = State::osc;
        return;
    }
    reset();
    if (is_printable(byte)) {
        if (const PcKey* key = find_alt(byte)) keys_.push_back(*key);
        return;
    }
    keys_.push_back(plain(key::ESC));
    take_in_ground(byte);
}

// A byte inside a CSI, SS3 or Linux console sequence; false when it cannot
// continue the sequence.
bool KeyParser::take_in_sequence(std::uint8_t byte) {
    if (state_ == State::csi) {
        if (length_ == 2 && byte == '[') {
            append(byte);
            state_ = State::linux_function;
            return true;
        }
        if (length_ == 2 && byte == 'M') {
            state_ = State::mouse;
            mouse_bytes_left_ = 3;
            return true;
        }
        // rxvt ends shifted editing keys with $, which is otherwise an
        // intermediate byte.
        if (is_final(byte) || byte == '$') {
            append(byte);
            finish();
            return true;
        }
        if (is_parameter(byte) || is_intermediate(byte)) {
            append(byte);
            return true;
        }
        return false;
    }
    if (state_ == State::ss3 && is_parameter(byte)) {
        append(byte);
        return true;
    }
    if (is_final(byte)) {
        append(byte);
        finish();
        return true;
    }
    return false;
}

// A byte of a report that is dropped whole: the button and position bytes of
// an X10 mouse report, whatever they are; a command's reply up to BEL or
// ESC \. An Esc followed by anything else cuts the reply short and begins a
// sequence of its own.
void KeyParser::take_in_report(std::uint8_t byte) {
    if (state_ == State::mouse) {
        if (--mouse_bytes_left_ == 0) reset();
        return;
    }
    if (state_ == State::osc) {
        if (byte == BEL) reset();
        else if (byte == ESC) state_ = State::osc_escape;
        return;
    }
    reset();
    if (byte == '\\') return;
    append(ESC);
    state_ = State::escape;
    take_after_escape(byte);
}

// The first byte of a UTF-8 character: sets how many bytes follow and the
// range the next one must lie in, which shuts out overlong forms, UTF-16
// surrogates and code points beyond U+10FFFF. A byte that begins no
// character is a key::OTHER_CHARACTER of its own.
void KeyParser::start_character(std::uint8_t byte) {
    next_low_ = 0x80;
    next_high_ = 0xBF;
    if (byte >= 0xC2 && byte <= 0xDF) {
        continuations_left_ = 1;
        character_ = byte & 0x1Fu;
    } else if (byte >= 0xE0 && byte <= 0xEF) {
        continuations_left_ = 2;
        character_ = byte & 0x0Fu;
        if (byte == 0xE0) next_low_ = 0xA0;
        if (byte == 0xED) next_high_ = 0x9F;
    } else if (byte >= 0xF0 && byte <= 0xF4) {
        continuations_left_ = 3;
        character_ = byte & 0x07u;
        if (byte == 0xF0) next_low_ = 0x90;
        if (byte == 0xF4) next_high_ = 0x8F;
    } else {
        keys_.push_back(plain(key::OTHER_CHARACTER));
        return;
    }
    state_ = State::utf8;
}

// A byte after the first of a UTF-8 character; false when it cannot continue
// it. The last byte makes the key: the character's code page 437 code of 128
// or more, or key::OTHER_CHARACTER.
bool KeyParser::continue_character(std::uint8_t byte) {
    if (byte < next_low_ || byte > next_high_) return false;
    character_ = character_ << 6 | (byte & 0x3Fu);
    next_low_ = 0x80;
    next_high_ = 0xBF;
    if (--continuations_left_ > 0) return true;
    const std::uint8_t code = cp437_code(character_);
    keys_.push_back(code != 0 ? plain(code) : plain(key::OTHER_CHARACTER));
    reset();
    return true;
}

// Adds a byte to the sequence under way; one too many marks it too long.
void KeyParser::append(std::uint8_t byte) {
    if (length_ == MAX_SEQUENCE) {
        too_long_ = true;
        return;
    }
    sequence_[length_++] = static_cast<char>(byte);
}

// A sequence has its final byte: its key goes to keys() if it is a known one.
void KeyParser::finish() {
    if (!too_long_) {
        char buffer[MAX_SEQUENCE];
        const std::string_view form = plain_form(std::string_view(sequence_, length_), buffer);
        if (const PcKey* key = form.empty() ? nullptr : find_key(form)) keys_.push_back(*key);
    }
    reset();
}

// Back outside any sequence, with no deadline.
void KeyParser::reset() {
    state_ = State::ground;
    deadline_ = NO_DEADLINE;
    length_ = 0;
    too_long_ = false;
    character_ = 0;
    continuations_left_ = 0;
    mouse_bytes_left_ = 0;
}

}  // namespace con
