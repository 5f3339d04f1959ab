// The text console: an 80x25 PC-style screen of character and attribute
// cells, its keyboard, its video services and its number conversions.
// Every routine here works on the screen model; the active back end (the
// real terminal, or the in-memory one of the tests) draws it and supplies keys.
#pragma once

#include <cstdint>

namespace con {

constexpr int COLS = 80;
constexpr int ROWS = 25;

constexpr int NORMAL = 0x07;   // light grey on black
constexpr int REVERSE = 0x70;  // black on light grey

// Sets the current attribute, used by direct output and by clearing.
void textattr(int attr);
// Blanks every cell in the current attribute; cursor to (1,1).
void clrscr();
// Moves the cursor; a position off the screen is ignored.
void gotoxy(int x, int y);
// The cursor's column and row, 1-based.
int wherex();
int wherey();
// Blanks from the cursor to column 80 in the current attribute; cursor stays.
void clreol();
// Sets the working area (only the whole screen is used); cursor to (1,1).
void window(int left, int top, int right, int bottom);

// Stream output: writes at the cursor, each cell keeping its attribute.
[[gnu::format(printf, 1, 2)]] int printf(const char* format, ...);
// Direct output: writes at the cursor in the current attribute.
[[gnu::format(printf, 1, 2)]] int cprintf(const char* format, ...);
// The one stream that fputc writes to here: standard output.
enum Stream { standard_output };
// Stream output of one byte; gives the byte back.
int fputc(int c, Stream stream);

// The PC's keys, in one list: a plain key is its byte, an extended key is a
// 0 and then its code. The key parser maps the terminal's bytes to these.
namespace key {
enum : int {
    // Plain keys.
    BACKSPACE = 8,
    TAB = 9,
    ENTER = 13,
    ESC = 27,
    // A character that code page 437 has no code for, or a malformed byte of
    // a UTF-8 terminal: one plain key of its own.
    OTHER_CHARACTER = 254,

    // Extended keys: the codes that follow the 0.
    CTRL_AT = 3,  // Ctrl-@, the NUL byte
    SHIFT_TAB = 15,
    ALT_Q = 16, ALT_W, ALT_E, ALT_R, ALT_T, ALT_Y, ALT_U, ALT_I, ALT_O, ALT_P,  // 16 to 25
    ALT_A = 30, ALT_S, ALT_D, ALT_F, ALT_G, ALT_H, ALT_J, ALT_K, ALT_L,         // 30 to 38
    ALT_Z = 44, ALT_X, ALT_C, ALT_V, ALT_B, ALT_N, ALT_M,                       // 44 to 50
    F1 = 59, F2, F3, F4, F5, F6, F7, F8, F9, F10,                               // 59 to 68
    HOME = 71,
    UP = 72,
    PGUP = 73,
    LEFT = 75,
    RIGHT = 77,
    END = 79,
    DOWN = 80,
    PGDN = 81,
    INS = 82,
    DEL = 83,
    ALT_1 = 120, ALT_2, ALT_3, ALT_4, ALT_5, ALT_6, ALT_7, ALT_8, ALT_9, ALT_0,  // 120 to 129
    ALT_MINUS = 130,
    ALT_EQUALS = 131,
    F11 = 133,
    F12 = 134,
};
}  // namespace key

// Waits for a key and gives its byte, without echo. An extended key gives 0,
// then its code (key::HOME, key::UP, ...).
int getch();
// As getch, echoing the byte by direct output.
int getche();
// Nonzero while a key byte waits. Never waits for a key; it lets the rest of
// an escape sequence already under way arrive (key::ESC or a longer key).
int kbhit();

// Copy a rectangle of the screen out or back: row by row, character then
// attribute for each cell.
int gettext(int left, int top, int right, int bottom, void* dest);
int puttext(int left, int top, int right, int bottom, const void* source);

// The PC register set for int86. The program writes and reads the byte
// registers (h); int86 gives AX as AH and AL.
union REGS {
    struct {
        std::uint16_t ax, bx, cx, dx;
    } x;
    struct {
        std::uint8_t al, ah, bl, bh, cl, ch, dl, dh;
    } h;
};
// Video services (interrupt 0x10): AH=1 sets the cursor shape from CH/CL
// (bit 5 of CH hides the cursor), AH=3 gives it in CH/CL, AH=8 with BH=0 gives
// the character under the cursor in AL and its attribute in AH.
int int86(int intno, const REGS* in, REGS* out);

// a to z become A to Z; everything else is unchanged.
int toupper(int c);
// Decimal text to double: white space, sign, digits, point, exponent; a sign
// followed by INF or NAN; 0 when there is no number. No hexadecimal forms.
double atof(const char* text);
// Decimal text to a 32-bit value: white space, sign, digits; 0 when there are
// none. A value beyond 32 bits saturates at the nearer limit.
long atol(const char* text);
// Whether text, up to trailing blanks, is one decimal number in full: an
// optional sign, digits with at most one point, an optional exponent. A
// leading blank, INF, NAN, a comma or a second number make it false.
bool is_decimal(const char* text);
// Whether text, up to trailing blanks, is one whole number in full: an
// optional sign and digits.
bool is_whole(const char* text);

// Shows the screen and lets about ms milliseconds pass without using the
// processor; keys typed meanwhile wait for the next read.
void delay(unsigned ms);

// File output, through the file service attached with the back end.
class OutputFile;
using File = OutputFile;
// Opens a file or device for writing a capture; null on failure.
File* file_open(const char* name);
// Writes one byte; gives the byte (0 to 255), or -1 when it cannot be written.
int file_putc(int byte, File* file);
// Writes out what is held and releases the file; 0, or -1 when that fails.
int file_close(File* file);

}  // namespace con
