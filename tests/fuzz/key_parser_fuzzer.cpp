// libFuzzer entry for the key parser alone, told the time as the terminal
// back end tells it. The first byte picks the terminal (UTF-8 or not) and
// the kind of input:
// - keys: the rest picks keys from a table of what terminals send, and how
//   their bytes are cut into reads and spaced in time (inside a key always
//   within the escape wait). Every key typed must come out whole, in order,
//   and nothing else: no byte is lost, none is added.
// - bytes: the rest is any bytes with any timing. The keys must not depend
//   on how the bytes of one moment are cut into reads.
// In both, keys are taken out in random amounts and an extended key is never
// split; once the wait has run out, nothing stays inside the parser.
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "console.h"
#include "key_parser.h"

namespace {

using con::KeyParser;
using namespace std::chrono_literals;
using namespace std::string_literals;

[[noreturn]] void fail(const char* what, const std::string& got = "", const std::string& want = "") {
    std::fprintf(stderr, "key parser: %s\n", what);
    auto show = [](const char* label, const std::string& bytes) {
        std::fprintf(stderr, "%s:", label);
        for (unsigned char c : bytes) std::fprintf(stderr, " %02x", c);
        std::fprintf(stderr, "\n");
    };
    if (!got.empty() || !want.empty()) {
        show("got ", got);
        show("want", want);
    }
    std::abort();
}

// The fuzz input, read a byte at a time; zeros once it is used up.
class Input {
public:
    Input(const std::uint8_t* data, std::size_t size) : p_(data), end_(data + size) {}
    bool done() const { return p_ == end_; }
    std::uint8_t byte() { return done() ? 0 : *p_++; }

private:
    const std::uint8_t* p_;
    const std::uint8_t* end_;
};

// The parser as the terminal back end drives it, with every key it gives
// taken out in amounts the input picks, each checked for a split key.
class Driver {
public:
    explicit Driver(bool utf8) : parser_(utf8) {}

    // Bytes arriving `gap` after the last read. The back end wakes at a
    // deadline that comes first, unless `late` (it was busy elsewhere).
    void read(std::string_view bytes, std::chrono::milliseconds gap, bool late, int room) {
        now_ += gap;
        if (!late && parser_.deadline() <= now_) parser_.expire(parser_.deadline());
        parser_.feed(std::span(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()), now_);
        if (parser_.incomplete() != (parser_.deadline() != KeyParser::NO_DEADLINE))
            fail("a deadline without a sequence under way, or the reverse");
        if (parser_.incomplete() && parser_.deadline() <= now_) fail("a deadline that has already passed");
        take(room);
    }

    // A wake-up before the deadline changes nothing.
    void early_wake(int room) {
        const std::size_t before = parser_.keys().size();
        parser_.expire(now_);
        if (parser_.keys().size() != before) fail("an expire before the deadline gave a key");
        take(room);
    }

    // The wait runs out; every key comes out.
    std::string finish() {
        now_ += KeyParser::ESCAPE_WAIT;
        parser_.expire(now_);
        if (parser_.incomplete()) fail("bytes left inside the parser after the wait");
        while (!parser_.keys().empty()) take(2);
        return out_;
    }

    int suspends() const { return suspends_; }

private:
    void take(int room) {
        std::uint8_t bytes[8];
        const int n = parser_.move_keys(bytes, room);
        if (n > room) fail("more bytes than room");
        for (int i = 0; i < n; ++i) {
            if (bytes[i] == 0 && ++i == n) fail("an extended key split between two takes");
        }
        if (n == 0 && !parser_.keys().empty() && room >= 2) fail("no key taken with room for any");
        out_.append(reinterpret_cast<const char*>(bytes), static_cast<std::size_t>(n));
        if (parser_.take_suspend()) ++suspends_;
    }

    KeyParser parser_;
    KeyParser::Time now_ = KeyParser::Time{} + 1h;
    std::string out_;
    int suspends_ = 0;
};

std::string ext(int code) { return "\0"s + static_cast<char>(code); }
const std::string OTHER(1, static_cast<char>(con::key::OTHER_CHARACTER));

// A key as a terminal sends it, and the PC key bytes it must give.
struct Typed {
    std::string bytes;
    std::string key;       // on a UTF-8 terminal
    std::string key_8bit;  // on any other: its bytes, each a key
    bool ends_open;        // leaves a sequence open: the next key comes after the wait
    bool suspend = false;
};

std::vector<Typed> typed_keys() {
    std::vector<Typed> t = {
        {"\x1b", "\x1b", "\x1b", true},
        {"\x1bO", ext(24), ext(24), true},      // Alt+O alone
        {"\x1b[", "", "", true},                 // Alt+[ : none on the PC
        {"\x1b[1;5", "", "", true},              // cut short
        {"\x1bq", ext(16), ext(16), false},
        {"\x1bY", ext(21), ext(21), false},
        {"\x1bm", ext(50), ext(50), false},
        {"\x1b=", ext(131), ext(131), false},
        {"\x1b;", "", "", false},                // no PC key
        {"\x1b\r", "\x1b\r", "\x1b\r", false},
        {"\x1b[A", ext(72), ext(72), false},
        {"\x1bOB", ext(80), ext(80), false},
        {"\x1b[1;5C", ext(77), ext(77), false},
        {"\x1b[3~", ext(83), ext(83), false},
        {"\x1b[24;2~", ext(134), ext(134), false},
        {"\x1b[[E", ext(63), ext(63), false},
        {"\x1bOq", "1", "1", false},
        {"\x1b[200~", "", "", false},
        {"\x1b[?1;2c", "", "", false},
        {"\x1b[1;2;3;4;5;6;7;8;9;10;11;12~", "", "", false},
        {"\r", "\r", "\r", false},
        {"\n", "\r", "\r", false},
        {"\x7f", "\b", "\b", false},
        {"\0"s, ext(3), ext(3), false},
        {"\x1a", "", "", false, true},           // Ctrl-Z
        {"\xc3\xa9", "\x82", "\xc3\xa9", false},
        {"\xe2\x82\xac", OTHER, "\xe2\x82\xac", false},
        {"\xf0\x9f\x98\x80", OTHER, "\xf0\x9f\x98\x80", false},
        {"\xc2\xa0", "\xff", "\xc2\xa0", false},
        {"\x80", OTHER, "\x80", false},
        {"\xff", OTHER, "\xff", false},
        {"\xe2\x82", OTHER, "\xe2\x82", true},   // a character cut short
    };
    for (char c = ' '; c <= '~'; ++c) t.push_back({std::string(1, c), std::string(1, c), std::string(1, c), false});
    return t;
}

const std::vector<Typed> TYPED = typed_keys();

// Keys from the table, their bytes cut and spaced as the input says.
void fuzz_keys(Input& in, bool utf8) {
    Driver driver(utf8);
    std::string want;
    int suspends = 0;
    bool open = false;  // the last key left a sequence open
    while (!in.done()) {
        const Typed& t = TYPED[in.byte() % TYPED.size()];
        const std::uint8_t timing = in.byte();
        // Before the key: any gap, but past the wait after an open sequence.
        std::chrono::milliseconds gap((timing & 0x3f) % 40);
        if (open && gap < KeyParser::ESCAPE_WAIT) gap += KeyParser::ESCAPE_WAIT;
        const bool late = (timing & 0x40) != 0;
        std::size_t at = 0;
        while (at < t.bytes.size()) {
            const std::uint8_t cut = in.byte();
            const std::size_t length = 1 + cut % (t.bytes.size() - at);
            driver.read(std::string_view(t.bytes).substr(at, length), gap, late, 2 + (cut >> 5) % 6);
            at += length;
            gap = std::chrono::milliseconds(cut % 25);  // inside a key: within the wait
        }
        if (timing & 0x80) driver.early_wake(2 + timing % 3);
        want += utf8 ? t.key : t.key_8bit;
        suspends += t.suspend ? 1 : 0;
        open = t.ends_open;
    }
    const std::string got = driver.finish();
    if (got != want) fail("the keys typed did not come out as typed", got, want);
    if (driver.suspends() != suspends) fail("a Ctrl-Z lost or added");
}

// Any bytes; each read of one moment is fed whole to one parser and byte by
// byte to another, which must agree.
void fuzz_bytes(Input& in, bool utf8) {
    Driver whole(utf8), split(utf8);
    while (!in.done()) {
        const std::uint8_t timing = in.byte();
        const std::size_t length = 1 + timing % 8;
        std::string bytes;
        for (std::size_t i = 0; i < length && !in.done(); ++i) bytes += static_cast<char>(in.byte());
        const std::chrono::milliseconds gap((timing >> 3) % 32);
        const bool late = (timing & 0x80) != 0;
        whole.read(bytes, gap, late, 2 + timing % 5);
        for (std::size_t i = 0; i < bytes.size(); ++i)
            split.read(std::string_view(bytes).substr(i, 1), i == 0 ? gap : 0ms, late, 2);
    }
    const std::string a = whole.finish(), b = split.finish();
    if (a != b) fail("the keys depend on how the bytes of one moment are cut", b, a);
    // A suspend is asked for once per read, however many Ctrl-Z it holds.
    if ((whole.suspends() > 0) != (split.suspends() > 0)) fail("a Ctrl-Z seen in one way of reading only");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    Input in(data, size);
    const std::uint8_t mode = in.byte();
    const bool utf8 = (mode & 1) != 0;
    if (mode & 2) fuzz_bytes(in, utf8);
    else fuzz_keys(in, utf8);
    return 0;
}
