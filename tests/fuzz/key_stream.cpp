// The decoding of fuzz bytes into keys.
#include "key_stream.h"

#include <array>

namespace fuzz {
namespace {

constexpr int FIRST_PASTE = 128;   // 128 to 135: paste the next 2 to 9 keys
constexpr int FIRST_EXTENDED = 136;  // 136 to 151: an extended key, as a terminal sends it
constexpr int FIRST_TOKEN = 152;   // 152 to 159: a piece of a number
constexpr int FIRST_HIGH = 160;    // 160 to 162: a character of 128 or more, in UTF-8
constexpr int FIRST_HOT = 163;     // 163 to 255: Enter and the command keys

// Home, Up, PgUp, End, Down, PgDn in the forms of xterm, tmux and rxvt;
// Alt+N and Alt+M (whose codes are those of 1 and 2), Alt+Y and Alt+1; F1,
// Left, Right and Del.
const char* const EXTENDED[16] = {"\x1b[H", "\x1bOA", "\x1b[5~", "\x1b[4~", "\x1b[1;5B", "\x1b[6~", "\x1b[a", "\x1b[7~",
                                  "\x1bn", "\x1bm", "\x1bY", "\0331", "\x1bOP", "\x1b[D", "\x1b[C", "\x1b[3~"};
const char* const TOKENS[8] = {"INF", "NAN", "+INF", "-NAN", "1e999", "e-3", "99.9995", "1000000"};
// Names that the Save Scrn prompt gets for the first tokens: a device that
// takes nothing, one that takes everything, and a folder that does not exist.
// Each ends the line itself, so that no later backspace can shorten the
// name into a new file outside the working directory.
const char* const NAME_TOKENS[3] = {"/dev/full\r", "/dev/null\r", "nodir/a\r"};
bool devices_named = true;
// A box corner (code 200), the no-break space (255), and a byte that is no
// UTF-8 at all.
const char* const HIGH[3] = {"\xe2\x95\x9a", "\xc2\xa0", "\x80"};

struct Weighted {
    char key;
    int count;
};

// Enter-heavy, so that entries complete, and rich in command and number keys.
constexpr Weighted HOT_WEIGHTS[] = {
    {'\r', 30}, {'d', 8}, {'0', 2}, {'1', 2}, {'2', 2}, {'3', 2}, {'4', 2}, {'5', 2}, {'6', 2},
    {'7', 2}, {'8', 2}, {'9', 2}, {'.', 3}, {'%', 3}, {'c', 4}, {'k', 3}, {'h', 2}, {'M', 2},
    {'m', 4}, {'i', 2}, {'\x1b', 4}, {'q', 2}, {'n', 2}, {'y', 1}, {'-', 1}, {'e', 1}, {'\b', 1},
};

constexpr int HOT_SIZE = 256 - FIRST_HOT;

constexpr int total_weight() {
    int n = 0;
    for (const Weighted& w : HOT_WEIGHTS) n += w.count;
    return n;
}
static_assert(total_weight() == HOT_SIZE, "the weights must fill the range of hot bytes exactly");

std::array<char, HOT_SIZE> hot_keys() {
    std::array<char, HOT_SIZE> keys{};
    int n = 0;
    for (const Weighted& w : HOT_WEIGHTS)
        for (int i = 0; i < w.count; ++i) keys[n++] = w.key;
    return keys;
}

const std::array<char, HOT_SIZE> HOT = hot_keys();

// A control byte: the keys a user can press stand for themselves, the rest
// for Enter. Line feed is Enter too, as the terminal delivers it.
char control_key(int b) {
    switch (b) {
        case 7: case 8: case 9: case 13: case 27: return static_cast<char>(b);
        default: return '\r';
    }
}

// A key that names a file: a slash would lead out of the working directory.
char name_key(char c) { return c == '/' ? '_' : c; }

bool is_save_key(const std::string& k) { return k == "s" || k == "S"; }

}  // namespace

void name_devices(bool present) { devices_named = present; }

std::string KeyStream::key(bool naming, Step& step, bool& whole) {
    const int b = *p_++;
    std::string k;
    whole = b >= FIRST_EXTENDED && (b < FIRST_TOKEN || (b >= FIRST_HIGH && b < FIRST_HOT));
    if (b < 32)
        k = std::string(1, control_key(b));
    else if (b < FIRST_PASTE)
        k = std::string(1, naming ? name_key(static_cast<char>(b)) : static_cast<char>(b));
    else if (b < FIRST_EXTENDED)
        k = "\r";  // a paste marker inside a burst
    else if (b < FIRST_TOKEN)
        k = EXTENDED[b - FIRST_EXTENDED];
    else if (b < FIRST_HIGH && naming && b - FIRST_TOKEN < 3)
        k = NAME_TOKENS[devices_named ? b - FIRST_TOKEN : 2];
    else if (b < FIRST_HIGH)
        k = TOKENS[b - FIRST_TOKEN];
    else if (b < FIRST_HOT)
        k = HIGH[b - FIRST_HIGH];
    else
        k = std::string(1, HOT[static_cast<std::size_t>(b - FIRST_HOT)]);
    if (k == NAME_TOKENS[0]) step.full_device = true;
    if (is_save_key(k)) step.may_save = true;
    return k;
}

Step KeyStream::next(bool naming) {
    Step step;
    const int b = *p_;
    if (b >= FIRST_PASTE && b < FIRST_EXTENDED) {
        ++p_;
        std::string burst;
        // Once a Save Scrn key is in the burst, the keys after it may be a name.
        bool whole = false;
        for (int n = b - FIRST_PASTE + 2; n > 0 && !done(); --n) {
            burst += key(naming || step.may_save, step, whole);
        }
        step.chunks.push_back(burst.empty() ? "\r" : burst);  // a marker that ends the input
        return step;
    }
    bool whole = false;
    const std::string k = key(naming, step, whole);
    if (whole) {
        step.chunks.push_back(k);  // an extended key or a character arrives in one read
    } else {
        for (char c : k) step.chunks.emplace_back(1, c);
    }
    return step;
}

}  // namespace fuzz
