// HELPMSG: the key loop of the help viewer.
#include "console.h"
#include "toolkit.h"

namespace {

constexpr int FIRST_DIGIT = '1';

// Shows the page, drops the keys typed before it was on the screen, then
// waits for one; an extended key gives its code.
int read_key() {
    con::delay(0);
    clr_kybrd();
    int c = con::getch();
    if (c == 0) c = con::getch();
    return c;
}

// Draws page target when it lies in 0..last and gives it; otherwise rings
// and gives the nearer end of the text without drawing.
int turn_to(const HelpPage* pages, int target, int last) {
    if (target < 0 || target > last) {
        beep();
        return target < 0 ? 0 : last;
    }
    page(pages, target, last);
    return target;
}

// Draws page end and gives it, or rings and gives index when end is shown.
int jump_to(const HelpPage* pages, int index, int end, int last) {
    if (index == end) {
        beep();
        return index;
    }
    page(pages, end, last);
    return end;
}

// Acts on key c (not Esc) with page index shown; gives the page shown after.
int respond(const HelpPage* pages, int index, int c, int last) {
    switch (c) {
        case con::key::ENTER: case con::key::DOWN: case con::key::PGDN: return turn_to(pages, index + 1, last);
        case con::key::UP: case con::key::PGUP: return turn_to(pages, index - 1, last);
        case con::key::HOME: return jump_to(pages, index, 0, last);
        case con::key::END: return jump_to(pages, index, last, last);
        default: break;
    }
    if (c >= FIRST_DIGIT && c <= FIRST_DIGIT + last) {
        page(pages, c - FIRST_DIGIT, last);
        return c - FIRST_DIGIT;
    }
    return index;
}

}  // namespace

// Shows page 1 of pages, then pages by key until Esc, which shows the cursor
// again and returns; the last page drawn stays on the screen.
void help(const HelpPage* pages, int last) {
    int index = 0;
    page(pages, index, last);
    for (int c = read_key(); c != con::key::ESC; c = read_key())
        index = respond(pages, index, c, last);
    curon();
}
