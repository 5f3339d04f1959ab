// The invariants the fuzzer checks at every wait for a key.
#include "screen_checks.h"

#include "main_frame.h"

#include <bit>
#include <cmath>
#include <cstdint>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string_view>
#include <utility>
#include <vector>

#include "nuldev.h"

namespace fuzz {
namespace {

constexpr int TEXT_ROWS = 24;
constexpr int COLS = con::COLS;

const char SELECT_PROMPT[] =
    "SELECT: <D>ev, <%> Mod, <C>ar Freq, <M>ult, <S>ave Scrn, <I>nfo, or <Q>uit  < >";
const char QUIT_PROMPT[] = "DO YOU REALLY WANT TO QUIT <Y>es or <N>o? < >";
const char SAVE_PROMPT[] = "SAVE TO <DR:FILENAME.EXT>: ";
const char* const ENTRY_PROMPTS[] = {
    "ENTER DEVIATION <0 to 500 kHz> for 100% Modulation: ",
    "ENTER BESSEL NULL MODULATION % <1 to 150>: ",
    "CARRIER FREQUENCY in <H>z, <k>hz, or <m>Hz  < >",
    "ENTER CARRIER FREQUENCY in Hz: ",
    "ENTER CARRIER FREQUENCY in kHz: ",
    "ENTER CARRIER FREQUENCY in mHz: ",
    "ENTER oscillator MULT factor < 1 to 50 >:",
};
const char TITLE[] = "NULDEV   ++++ FIND FREQENCY DEVIATION WITH BESSEL NULLS ++++";
const char INDEX_HEADING[] = " --------- Frequency Modulation Indexes for Bessel Function NULLS ---------";
const char WRITE_ERROR[] = "!! FILE/DEVICE ERROR !! ";


// The table's fields: heading, label and the 49 cells.
std::vector<Field> table_fields() {
    std::vector<Field> fields = {layout::HEADING, layout::LABEL};
    for (int k = 0; k < 7; ++k)
        for (int j = 0; j < 7; ++j) fields.push_back(layout::cell(k, j));
    return fields;
}

const std::vector<Field> TABLE = table_fields();
using layout::CARRIER_FIELD;
using layout::DEV_FIELD;
using layout::MULT_FIELD;
using layout::OSC_FIELD;

std::string format(const char* fmt, ...) __attribute__((format(printf, 1, 2)));
std::string format(const char* fmt, ...) {
    char text[256];
    std::va_list args;
    va_start(args, fmt);
    std::vsnprintf(text, sizeof text, fmt, args);
    va_end(args);
    return text;
}

const con::Cell& cell(int x, int y) { return con::screen().cells[y - 1][x - 1]; }

// The characters of the screen as the current check found them.
char shown[con::ROWS][COLS];

// Copies the characters of rows first to last.
void take_text(int first = 1, int last = con::ROWS) {
    const con::Screen& s = con::screen();
    for (int y = first - 1; y < last; ++y)
        for (int x = 0; x < COLS; ++x) shown[y][x] = static_cast<char>(s.cells[y][x].ch);
}

std::string_view row_text(int y) { return std::string_view(shown[y - 1], COLS); }

std::string_view screen_text(const Field& f) { return row_text(f.y).substr(f.x - 1, f.width); }

bool starts_with(std::string_view text, std::string_view prefix) { return text.substr(0, prefix.size()) == prefix; }

std::string padded(const char* text) { return text + std::string(COLS - std::strlen(text), ' '); }

bool cursor_hidden() { return (con::screen().cursor_start & con::CURSOR_HIDDEN) != 0; }

// Rows 1 to 24 as characters, to draw an expected table on.
struct Grid {
    char c[TEXT_ROWS][COLS];

    void put(int x, int y, const std::string& text) {
        for (std::size_t i = 0; i < text.size() && x - 1 + i < COLS; ++i) c[y - 1][x - 1 + i] = text[i];
    }
    std::string text(const Field& f) const { return std::string(&c[f.y - 1][f.x - 1], f.width); }
};

int cell_precision(double first_null_hz) {
    if (first_null_hz < 100) return 4;
    if (first_null_hz < 1000) return 3;
    if (first_null_hz < 10000) return 2;
    return 1;
}

// Draws on g what the null table shows for the effective deviation arg with
// the working values now; gives true when the heading ran on to column 78.
bool draw_table(Grid& g, double arg) {
    bool long_heading = false;
    if (arg > 0) {
        const std::string heading =
            format("  <%5.1f %% Mod> Modulating Frequency (Hz) Nulls for DEVIATION of %6.*f kHz ", mod,
                   arg >= 100 ? 2 : 3, arg);
        long_heading = heading.size() > 76;
        g.put(2, 5, heading);
        g.put(10, 7, mult == 1 ? "AT DFM" : "AT OSC");
    } else {
        g.put(2, 5, std::string(INDEX_HEADING) + " ");  // nothing of a longer heading stays
        g.put(10, 7, "        ");
    }
    const int n = cell_precision(((arg * 1000) / mult) / bessel[0][0]);
    for (int k = 0; k < 7; ++k) {
        for (int j = 0; j < 7; ++j) {
            const double entry = bessel[j][k];
            std::string text = "        ";
            if (entry > 0.0)
                text = arg > 0 ? format("%8.*f ", n, ((arg * 1000) / mult) / entry) : format("%9.6f", entry);
            g.put(9 + 10 * k, 10 + 2 * j, text);
        }
    }
    return long_heading;
}

std::string frequency_text(double value) {
    switch (frq) {
        case 1: return format("%11.0f Hz ", value);
        case 2: return format("%11.3f kHz", value);
        case 3: return format("%11.6f mHz", value);
        default: return std::string(15, ' ');
    }
}

void check_ranges() {
    if (!(dev >= 0.0 && dev <= 500.0)) fail(format("dev %g is outside 0 to 500", dev));
    if (std::signbit(dev)) fail("dev is a negative zero");
    if (!(mod >= 1.0 && mod <= 150.0)) fail(format("mod %g is outside 1 to 150", mod));
    if (mult < 1 || mult > 50) fail(format("mult %d is outside 1 to 50", mult));
    if (frq < 0 || frq > 3) fail(format("frq %d is outside 0 to 3", frq));
    if (con::screen().attr != con::NORMAL) fail("the current attribute is not the normal one");
}

void check_normal_attributes() {
    const con::Screen& s = con::screen();
    for (int y = 0; y < TEXT_ROWS; ++y)
        for (int x = 0; x < COLS; ++x)
            if (s.cells[y][x].attr != con::NORMAL) fail(format("(%d,%d) is not in the normal attribute", x + 1, y + 1));
}

char lower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

void check_no_nan_or_inf() {
    for (int y = 0; y < TEXT_ROWS; ++y) {
        for (int x = 0; x + 2 < COLS; ++x) {
            const char a = lower(shown[y][x]), b = lower(shown[y][x + 1]), c = lower(shown[y][x + 2]);
            if ((a == 'n' && b == 'a' && c == 'n') || (a == 'i' && b == 'n' && c == 'f'))
                fail(format("row %d shows nan or inf", y + 1));
        }
    }
}

std::string status_line(int page_number) {
    return format("[SCRN# %1d of %1d]\xB1", page_number, 4) +
           "PRESS:\xB1<ENTER>\xB1<\x19>\xB1<Pg Dn>\xB1<\x18>\xB1<Pg Up>\xB1\xB1\xB1+++ <Esc> to EXIT +++\xB1";
}

std::string capture_of_screen() {
    std::string bytes;
    for (int y = 1; y <= TEXT_ROWS; ++y) {
        bytes += row_text(y);
        bytes += "\r\n";
    }
    return bytes;
}

}  // namespace

void fail(const std::string& what) {
    std::fprintf(stderr, "\n==== nuldev invariant broken: %s\n", what.c_str());
    const con::Screen& s = con::screen();
    std::fprintf(stderr, "dev %.17g  mod %.17g  mult %d  carrier %.17g  osc_frq %.17g  frq %d\n", dev, mod,
                 mult, carrier, osc_frq, frq);
    std::fprintf(stderr, "cursor (%d,%d)%s  attribute 0x%02x\n", s.x, s.y, cursor_hidden() ? " hidden" : "",
                 s.attr);
    take_text();
    for (int y = 1; y <= con::ROWS; ++y) {
        std::string text(row_text(y));
        for (char& c : text)
            if (static_cast<unsigned char>(c) < 32 || static_cast<unsigned char>(c) > 126) c = '?';
        std::fprintf(stderr, "%2d|%s|\n", y, text.c_str());
    }
    std::abort();
}

ScreenChecks::ScreenChecks(con::MemoryFiles& files) : files_(files) {}

Wait ScreenChecks::classify() const {
    if (cursor_hidden()) return Wait::help;
    const std::string_view command_line = row_text(25);
    const con::Screen& s = con::screen();
    static const std::string select_line = padded(SELECT_PROMPT);
    if (command_line == select_line && s.x == 78 && s.y == 25) return Wait::select;
    if (starts_with(command_line, QUIT_PROMPT)) return Wait::quit;
    if (starts_with(command_line, SAVE_PROMPT)) return Wait::name;
    for (const char* prompt : ENTRY_PROMPTS)
        if (starts_with(command_line, prompt)) return Wait::entry;
    fail("the program waits for a key with no prompt on the command line");
}

namespace {

// Whether two values hold the same bits: a value that changed shows, a NaN included.
bool same_bits(double a, double b) { return std::bit_cast<std::uint64_t>(a) == std::bit_cast<std::uint64_t>(b); }

// Whether two models hold the same cells, cursor and attributes (not their padding).
bool same_screen(const con::Screen& a, const con::Screen& b) {
    return std::memcmp(a.cells, b.cells, sizeof a.cells) == 0 && a.x == b.x && a.y == b.y && a.attr == b.attr &&
           a.cursor_start == b.cursor_start && a.cursor_end == b.cursor_end;
}

}  // namespace

bool ScreenChecks::Checked::operator==(const Checked& other) const {
    return same_screen(screen, other.screen) && same_bits(dev, other.dev) && same_bits(mod, other.mod) &&
           same_bits(carrier, other.carrier) && same_bits(osc_frq, other.osc_frq) && mult == other.mult &&
           frq == other.frq;
}

ScreenChecks::Checked ScreenChecks::now() { return {con::screen(), dev, mod, carrier, osc_frq, mult, frq}; }

// A wait that finds just what the last whole check found (a key that did
// nothing at the prompt or in the help viewer) holds as that one did; only
// a capture made meanwhile is checked again.
Wait ScreenChecks::at_wait() {
    check_ranges();
    Checked current = now();
    if (checked_valid_ && !capture_expected_ && current == checked_) return checked_wait_;
    const Wait wait = check_all();
    if (wait == Wait::select || wait == Wait::help) {
        checked_ = current;
        checked_wait_ = wait;
        checked_valid_ = true;
    }
    return wait;
}

Wait ScreenChecks::check_all() {
    take_text(25, 25);
    const Wait wait = classify();
    if (!started_ && wait != Wait::select) fail("the first wait for a key is not at the select prompt");
    // Within a command rows 1 to 24 stay as the select prompt found them,
    // so what held for them there holds still.
    if (wait != Wait::select && wait != Wait::help) {
        check_unchanged();
        return wait;
    }
    take_text(1, TEXT_ROWS);
    if (wait == Wait::help) {
        check_help();
        return wait;
    }
    check_normal_attributes();
    check_no_nan_or_inf();
    check_select();
    return wait;
}

void ScreenChecks::expect_capture(bool full_device) {
    capture_expected_ = true;
    full_device_ = full_device_ || full_device;
}

// A help page fills rows 1 to 24, its status line row 25.
void ScreenChecks::check_help() const {
    const std::string_view status = row_text(25);
    static const std::string lines[4] = {status_line(1) + "  ", status_line(2) + "  ", status_line(3) + "  ",
                                         status_line(4) + "  "};
    int page = 0;
    for (int p = 1; p <= 4; ++p)
        if (status == lines[p - 1]) page = p;
    if (page == 0) fail("the help viewer shows no status line on row 25");
    for (int l = 0; l < TEXT_ROWS; ++l)
        if (row_text(l + 1) != std::string_view(help_msg[page - 1][l], COLS))
            fail(format("row %d does not show line %d of help page %d", l + 1, l + 1, page));
    check_normal_attributes();
    for (int x = 1; x <= COLS; ++x)
        if (cell(x, 25).attr != (x <= 78 ? con::REVERSE : con::NORMAL))
            fail(format("the status line has the wrong attribute at column %d", x));
}

// Between the select prompt and the end of a command nothing but the
// command line changes.
void ScreenChecks::check_unchanged() const {
    const con::Screen& s = con::screen();
    if (std::memcmp(s.cells, last_, sizeof last_) == 0) return;
    for (int y = 0; y < TEXT_ROWS; ++y)
        for (int x = 0; x < COLS; ++x)
            if (s.cells[y][x].ch != last_[y][x].ch || s.cells[y][x].attr != last_[y][x].attr)
                fail(format("(%d,%d) changed before the command ended", x + 1, y + 1));
}

void ScreenChecks::check_select() {
    for (int x = 1; x <= COLS; ++x)
        if (cell(x, 25).attr != (x <= 79 ? con::REVERSE : con::NORMAL))
            fail(format("the select prompt has the wrong attribute at column %d", x));
    if (!started_) start();
    if (capture_expected_) check_captures();
    check_table();
    check_mult_field();
    check_deviation_field();
    check_frequency_fields();
    check_fixed_text();
    std::memcpy(last_, con::screen().cells, sizeof last_);
}

// The start-up screen fixes the frame; its title line ends in a notice.
void ScreenChecks::start() {
    const std::string_view title = row_text(1);
    if (!starts_with(title, TITLE) || title[79] != ' ') fail("the title line is wrong");
    std::memcpy(expected_[0], title.data(), COLS);
    std::memset(expected_[1], ' ', COLS);
    for (int y = 3; y <= TEXT_ROWS; ++y) std::memcpy(expected_[y - 1], padded(expected::MAIN_FRAME[y - 1]).data(), COLS);
    for (int y = 0; y < TEXT_ROWS; ++y)
        for (int x = 0; x < COLS; ++x) last_[y][x] = con::Cell{static_cast<std::uint8_t>(expected_[y][x]), 7};
}

// The table always shows what the working values give: every command that
// changes a value it depends on redraws it, and a refusal changes nothing.
void ScreenChecks::check_table() {
    started_ = true;
    Grid g;
    std::memset(g.c, ' ', sizeof g.c);  // the frame is blank wherever the table writes
    const bool long_heading = draw_table(g, dev * mod / 100.0);
    for (const Field& f : TABLE)
        if (screen_text(f) != g.text(f)) fail("the null table does not show the working values");
    // The heading that runs one column long blanks the frame's border there;
    // any other heading leaves the border standing.
    expected_[4][77] = long_heading ? ' ' : '|';
}

// Blank until first written, then always the factor in force.
void ScreenChecks::check_mult_field() {
    const std::string_view text = screen_text(MULT_FIELD);
    if (text == "  " && !mult_shown_) return;
    if (text != format("%2d", mult)) fail("the mult field does not show mult");
    mult_shown_ = true;
}

// Blank until a deviation is accepted, then always the deviation held; the
// rest of row 24 after it is blank.
void ScreenChecks::check_deviation_field() {
    const std::string_view field = screen_text(DEV_FIELD);
    if (field == "          " && !dev_shown_ && dev == 0.0) return;
    const std::string text = format("%6.*f kHz", dev < 100.0 ? 3 : 2, dev);
    if (field != text.substr(0, 10)) fail("the deviation field does not show dev");
    dev_shown_ = true;
    // Three decimals that round up to 100.000 widen the field by one.
    expected_[23][DEV_FIELD.x + 9] = text.size() > 10 ? text[10] : ' ';
}

// Both fields blank with no carrier set, else the carrier and the
// oscillator frequency in its unit.
void ScreenChecks::check_frequency_fields() {
    if (frq != 0) {
        if (!(carrier > 0.0 && carrier <= 1000000.0)) fail("a carrier outside its range is shown");
        if (osc_frq != carrier / mult) fail("osc_frq is not carrier / mult");
    }
    check_frequency_field(CARRIER_FIELD, carrier, COLS);
    check_frequency_field(OSC_FIELD, osc_frq, layout::OSC_FIELD_END);
}

// The field f shows value in the unit of frq (blank with none); a number
// wider than 11 characters runs on over the blanks after the field, up to
// overrun_end, and nothing of a wider earlier one stays there.
void ScreenChecks::check_frequency_field(const Field& f, double value, int overrun_end) {
    const std::string text = frequency_text(value);
    if (f.x + static_cast<int>(text.size()) - 1 > overrun_end) fail("a frequency field runs over the frame");
    if (row_text(f.y).substr(f.x - 1, text.size()) != text)
        fail(format("the frequency field at column %d is wrong", f.x));
    for (int x = f.x + f.width; x <= overrun_end; ++x) {
        const std::size_t i = static_cast<std::size_t>(x - f.x);
        expected_[f.y - 1][x - 1] = i < text.size() ? text[i] : ' ';
    }
}

// Every capture holds the text of rows 1 to 24 and is 1,968 bytes: a
// capture that fails leaves no file.
void ScreenChecks::check_captures() {
    for (const auto& [name, bytes] : files_.files)
        if (bytes != capture_of_screen()) fail("a capture differs from the screen: " + name);
    files_.files.clear();
    if (full_device_ && starts_with(row_text(1), WRITE_ERROR)) show_error_at(1, 1);
    capture_expected_ = false;
    full_device_ = false;
}

// The write-failure message stays on the frame from (x,y) on.
void ScreenChecks::show_error_at(int x, int y) {
    for (int i = 0; WRITE_ERROR[i] != '\0'; ++i) {
        const int cx = (x - 1 + i) % COLS;
        const int cy = y - 1 + (x - 1 + i) / COLS;
        if (cy < TEXT_ROWS) expected_[cy][cx] = WRITE_ERROR[i];
    }
}

// Every cell outside the fields holds the frame's text.
void ScreenChecks::check_fixed_text() const {
    struct Mask {
        bool in_field[TEXT_ROWS][COLS] = {};
    };
    static const Mask mask = [] {
        Mask m;
        std::vector<Field> fields = TABLE;
        fields.insert(fields.end(), {MULT_FIELD, OSC_FIELD, CARRIER_FIELD, DEV_FIELD});
        for (const Field& f : fields)
            for (int x = f.x; x < f.x + f.width; ++x) m.in_field[f.y - 1][x - 1] = true;
        return m;
    }();
    for (int y = 0; y < TEXT_ROWS; ++y)
        for (int x = 0; x < COLS; ++x)
            if (!mask.in_field[y][x] && shown[y][x] != expected_[y][x])
                fail(format("the frame's text is broken at (%d,%d)", x + 1, y + 1));
}

void ScreenChecks::after_quit() {
    const con::Screen& s = con::screen();
    for (int y = 1; y <= con::ROWS; ++y)
        for (int x = 1; x <= COLS; ++x)
            if (cell(x, y).ch != ' ' || cell(x, y).attr != con::NORMAL) fail("the screen is not blank after the quit");
    if (s.x != 1 || s.y != 1) fail("the cursor is not at (1,1) after the quit");
    files_.files.clear();
}

}  // namespace fuzz
