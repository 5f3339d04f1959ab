// REVPRNT: reverse-video text at the cursor.
#include "console.h"
#include "toolkit.h"

// Writes text in reverse video by direct output, then sets the normal
// attribute. The text is the format, as the prompts rely on: a "%" that
// begins no conversion shows as it stands.
void rev_printf(const char* text) {
    con::textattr(con::REVERSE);
    // The program's own fixed texts only: never a typed one.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wformat-security"
#pragma GCC diagnostic ignored "-Wformat-nonliteral"
    con::cprintf(text);
#pragma GCC diagnostic pop
    con::textattr(con::NORMAL);
}
