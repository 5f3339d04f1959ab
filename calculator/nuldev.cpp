// The main module: the start-up screen and the command loop with its entry
// commands.
#include "console.h"
#include "nuldev.h"
#include "toolkit.h"

namespace {

const char* const FRAME[] = {
    "NULDEV   ++++ FIND FREQENCY DEVIATION WITH BESSEL NULLS ++++   Rev. 2026-12-31\n",
    "\n",
    "OSCILLATOR FREQ:                   MULT:        CARRIER FREQ:                 \n",
    "+------+---------------------------------------------------------------------+\n",
    "|      |                                                                     |\n",
    "|------+---------+---------+---------+---------+---------+---------+---------+\n",
    "| NULL |         |  ---------------------  SIDEBANDS  ---------------------  |\n",
    "|  #   | CARRIER |  FIRST  | SECOND  |  THIRD  | FOURTH  |  FIFTH  |  SIXTH  |\n",
    "+------+---------+---------+---------+---------+---------+---------+---------+\n",
    "|  1   |         |         |         |         |         |         |         |\n",
    "|------+---------+---------+---------+---------+---------+---------+---------+\n",
    "|  2   |         |         |         |         |         |         |         |\n",
    "|------+---------+---------+---------+---------+---------+---------+---------+\n",
    "|  3   |         |         |         |         |         |         |         |\n",
    "|------+---------+---------+---------+---------+---------+---------+---------+\n",
    "|  4   |         |         |         |         |         |         |         |\n",
    "|------+---------+---------+---------+---------+---------+---------+---------+\n",
    "|  5   |         |         |         |         |         |         |         |\n",
    "|------+---------+---------+---------+---------+---------+---------+---------+\n",
    "|  6   |         |         |         |         |         |         |         |\n",
    "|------+---------+---------+---------+---------+---------+---------+---------+\n",
    "|  7   |         |         |         |         |         |         |         |\n",
    "+------+---------+---------+---------+---------+---------+---------+---------+\n",
    "DEVIATION for 100.0 % Modulation:                                             \n",
};

const char SELECT_PROMPT[] =
    "SELECT: <D>ev, <%> Mod, <C>ar Freq, <M>ult, <S>ave Scrn, <I>nfo, or <Q>uit  < >\b\b";
const char QUIT_PROMPT[] = "DO YOU REALLY WANT TO QUIT <Y>es or <N>o? < >\b\b";
const char BANNER[] = "NULDEV  Bessel-null FM deviation calculator  --  last edited 31 Dec 2026";
const char DEV_PROMPT[] = "ENTER DEVIATION <0 to 500 kHz> for 100% Modulation: ";
const char MOD_PROMPT[] = "ENTER BESSEL NULL MODULATION % <1 to 150>: ";
const char UNIT_PROMPT[] = "CARRIER FREQUENCY in <H>z, <k>hz, or <m>Hz  < >\b\b";
const char CARRIER_PROMPT[] = "ENTER CARRIER FREQUENCY in ";
const char MULT_PROMPT[] = "ENTER oscillator MULT factor < 1 to 50 >:";

// The banner's 30,000 counts, taken a thousand at a time with a short pause
// after each, so that it shows for about a second and a half without using
// the processor.
constexpr int BANNER_COUNTS = 30000;
constexpr int COUNTS_PER_PAUSE = 1000;
constexpr unsigned PAUSE_MS = 50;


void print_frame() {
    for (const char* line : FRAME) con::printf("%s", line);
}

// Writes a frequency in the field format of the unit frq names; nothing when
// no unit is chosen.
void print_frequency(double value) {
    switch (frq) {
        case 1: con::printf("%11.0f Hz ", value); break;
        case 2: con::printf("%11.3f kHz", value); break;
        case 3: con::printf("%11.6f mHz", value); break;
        default: break;
    }
}

// Writes blanks from the cursor to column end of row y, over whatever a
// wider value left there; nothing when the value itself reached the row's end.
void blank_to(int y, int end) {
    while (con::wherey() == y && con::wherex() <= end) con::printf(" ");
}

// Writes a frequency field: the value in the unit frq names, or blanks when
// no unit is chosen; either way nothing of a wider earlier value stays up to
// column end.
void show_frequency(const layout::Field& field, int end, double value) {
    con::gotoxy(field.x, field.y);
    print_frequency(value);
    blank_to(field.y, end);
}

void show_oscillator() { show_frequency(layout::OSC_FIELD, layout::OSC_FIELD_END, osc_frq); }
void show_carrier() { show_frequency(layout::CARRIER_FIELD, con::COLS, carrier); }

// Writes the entry prompt and reads the line into inputs.
void read_entry(const char* prompt, char* inputs, int length) {
    clr_cmd_line();
    rev_printf(prompt);
    con::printf(" ");
    get_kybrd(inputs, length);
}

// Gives true when the quit is confirmed.
bool confirm_quit() {
    clr_cmd_line();
    beep();
    rev_printf(QUIT_PROMPT);
    const signed char key = static_cast<signed char>(con::getche());
    return con::toupper(key) == 'Y';
}

void show_banner(std::int16_t& i) {
    clr_cmd_line();
    beep();
    rev_printf(BANNER);
    for (i = 0; i < BANNER_COUNTS; i += COUNTS_PER_PAUSE) con::delay(PAUSE_MS);
}

// A refusal (a text that is not one number, out of range, nothing typed,
// Esc) keeps the deviation and the screen as they were.
void enter_deviation(char* inputs, std::int16_t& n) {
    read_entry(DEV_PROMPT, inputs, 10);
    const double value = con::atof(inputs);
    if (!con::is_decimal(inputs) || !DEV_RANGE.holds(value)) {
        beep();
        return;
    }
    dev = value + 0.0;  // "-0" is stored and shown as 0
    con::gotoxy(layout::DEV_FIELD.x, layout::DEV_FIELD.y);
    n = dev < 100.0 ? 3 : 2;
    con::printf("%6.*f kHz", n, dev);
    con::clreol();  // a wider deviation shown before leaves nothing behind
    nulls(effective_deviation(dev, mod));
}

void enter_modulation(char* inputs) {
    read_entry(MOD_PROMPT, inputs, 10);
    const double value = con::atof(inputs);
    if (!con::is_decimal(inputs) || !MOD_RANGE.holds(value)) {
        beep();
        return;
    }
    mod = value;
    if (dev > 0.0) nulls(effective_deviation(dev, mod));
}

// Sets frq and writes the prompt's unit suffix for a unit key; false for any
// other key.
bool choose_unit(signed char key) {
    switch (con::toupper(key)) {
        case 'H': frq = 1; rev_printf("Hz:"); return true;
        case 'K': frq = 2; rev_printf("kHz:"); return true;
        case 'M': frq = 3; rev_printf("mHz:"); return true;
        default: return false;
    }
}

void enter_carrier(char* inputs) {
    clr_cmd_line();
    rev_printf(UNIT_PROMPT);
    const signed char key = static_cast<signed char>(con::getche());
    clr_cmd_line();
    rev_printf(CARRIER_PROMPT);
    if (!choose_unit(key)) {
        beep();
        return;
    }
    con::printf(" ");
    get_kybrd(inputs, 12);
    carrier = con::atof(inputs);
    if (!con::is_decimal(inputs) || !(carrier > 0.0 && carrier <= FREQUENCY_LIMIT)) {
        beep();
        frq = 0;
        show_carrier();
        show_oscillator();
        return;
    }
    show_carrier();
    osc_frq = carrier / mult;
    show_oscillator();
}

void enter_mult(char* inputs) {
    read_entry(MULT_PROMPT, inputs, 10);
    const long value = con::atol(inputs);
    if (!con::is_whole(inputs) || !MULT_RANGE.holds(static_cast<double>(value))) {
        beep();
        return;
    }
    mult = static_cast<std::int16_t>(value);
    con::gotoxy(layout::MULT_FIELD.x, layout::MULT_FIELD.y);
    con::printf("%2d", mult);
    if (carrier > 0.0) {
        osc_frq = carrier / mult;
        show_oscillator();
    }
    if (dev > 0.0) nulls(effective_deviation(dev, mod));
}

void show_info() {
    push_scrn();
    help(help_msg, 3);
    pop_scrn();
}

}  // namespace

double effective_deviation(double dev_khz, double mod_percent) { return dev_khz * mod_percent / 100.0; }

double null_frequency_hz(double effective_khz, int mult, double zero) {
    return ((effective_khz * 1000) / mult) / zero;
}

void nuldev() {
    signed char key;
    char inputs[130];
    std::int16_t n = 3;
    std::int16_t i = 0;

    con::textattr(con::NORMAL);
    con::clrscr();
    print_frame();
    nulls(effective_deviation(dev, mod));

    for (;;) {
        clr_kybrd();
        clr_cmd_line();
        rev_printf(SELECT_PROMPT);
        key = static_cast<signed char>(con::getche());
        switch (key) {
            case con::key::ENTER: case con::key::ESC: case 'Q': case 'q':
                if (confirm_quit()) {
                    con::textattr(con::NORMAL);
                    con::clrscr();
                    return;
                }
                break;
            case 'D': case 'd': enter_deviation(inputs, n); break;
            case '%': case '5': enter_modulation(inputs); break;
            case 'C': case 'c': enter_carrier(inputs); break;
            case 'M': case 'm': enter_mult(inputs); break;
            case 'S': case 's': save_scrn_to_disk(); break;
            case 'I': case 'i': case '?': case '/': show_info(); break;
            case 'V': case 'v': show_banner(i); break;
            default: beep(); break;
        }
    }
}
