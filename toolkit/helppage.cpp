// HELPPAGE: one page of a help text and its status line.
#include "console.h"
#include "toolkit.h"

namespace {

constexpr int SHADE = 177; // the half-tone block between the status fields

// Writes the status line for page index of last + 1 at the cursor in reverse
// video, then sets the normal attribute again.
void status_line(int index, int last) {
    con::textattr(con::REVERSE);
    con::cprintf("[SCRN# %1d of %1d]%c", index + 1, last + 1, SHADE);
    con::cprintf("PRESS:\xB1<ENTER>\xB1<\x19>\xB1<Pg Dn>\xB1<\x18>\xB1<Pg Up>");
    con::cprintf("\xB1\xB1\xB1" "+++ <Esc> to EXIT +++" "\xB1");
    con::textattr(con::NORMAL);
}

}  // namespace

// Clears the screen, hides the cursor, writes the 24 lines of page index to
// rows 1 to 24 and the status line on row 25; the normal attribute is current.
void page(const HelpPage* pages, int index, int last) {
    con::clrscr();
    curoff();
    for (const char* line : pages[index]) con::printf("%s", line);
    status_line(index, last);
}
