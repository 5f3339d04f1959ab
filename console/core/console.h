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
int printf(const char* format, ...);
// Direct output: writes at the cursor in the current attribute.
int cprintf(const char* format, ...);
// The one stream that fputc writes to here: standard output.
enum Stream { standard_output };
// Stream output of one byte; gives the byte back.
int fputc(int c, Stream stream);

// Codes of the keys the program acts on: plain key bytes, and the codes that
// follow the 0 of an extended key.
namespace key {
constexpr int BACKSPACE = 8;
constexpr int ENTER = 13;
constexpr int ESC = 27;
constexpr int HOME = 71;
constexpr int UP = 72;
constexpr int PGUP = 73;
constexpr int END = 79;
constexpr int DOWN = 80;
constexpr int PGDN = 81;
}  // namespace key

// Waits for a key and gives its byte, without echo. An extended key gives 0,
// then its code (Home 71, Up 72, PgUp 73, End 79, Down 80, PgDn 81, ...).
int getch();
// As getch, echoing the byte by direct output.
int getche();
// Nonzero while a key byte waits; never waits itself.
int kbhit();

// Copy a rectangle of the screen out or back: row by row, character then
// attribute for each cell.
int gettext(int left, int top, int right, int bottom, void* dest);
int puttext(int left, int top, int right, int bottom, const void* source);

// The PC register set for int86.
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

// File output: the one file the program writes.
struct File;
// Opens a file or device for writing, creating or emptying it; null on failure.
File* file_open(const char* name);
// Writes one byte; gives the byte (0 to 255), or -1 when it cannot be written.
int file_putc(int byte, File* file);
// Writes out what is held and releases the file; 0, or -1 when that fails.
int file_close(File* file);

}  // namespace con
