// What the console's own files share: the active back end, the two kinds of
// output and the formatter behind both.
#pragma once

#include <cstdarg>

#include "backend.h"

namespace con::detail {

// The back end and the file service attach() made active; a use of either
// while none is attached aborts the program with a message.
Backend& backend();
FileService& files();

// Writes one byte at the cursor as stream output (the cell keeps its
// attribute) or as direct output (the cell takes the current attribute).
void stream_put(unsigned char c);
void direct_put(unsigned char c);

// Formats `format` with `args` and hands each resulting byte to `put`; gives
// the number of bytes. Conversions d, c, s, f with flags, width and precision
// (either may be *); a % that begins no valid conversion is written as it
// stands, together with all the rest of the format.
int vformat(void (*put)(unsigned char), const char* format, std::va_list args);

// Empties the queue of key bytes.
void reset_keyboard();

// The double nearest to the decimal in [first, last): digits with at most one
// point, at least one digit, then an optional exponent part; no sign. Infinity
// where it is too large, zero where too small. Never reads the locale.
double read_decimal(const char* first, const char* last);

}  // namespace con::detail
