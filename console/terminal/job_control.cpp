// Suspend, continue and resize.

// The console's headers come before curses.h, whose macros (getch) would
// otherwise rewrite the console's own declarations.
#include "job_control.h"
#include "ending.h"
#include "signals.h"

#include <curses.h>
#include <termios.h>
#include <unistd.h>

namespace con::terminal {
namespace {

// Takes the terminal again (raw mode, the alternate screen) and redraws the
// whole screen at the window's present size.
void resume(Display& display) {
    reset_prog_mode();
    display.forget_cursor();
    display.fit_to_window();
    display.draw();
}

}  // namespace

void serve_signals(Display& display) {
    Signals got;
    take_signals(got);
    if (got.ending != 0) throw Ending{128 + got.ending, true};
    if (got.stop) suspend(display);
    else if (got.resume) resume(display);
    else if (got.resize) display.fit_to_window();
}

void suspend(Display& display) {
    endwin();
    tcsetattr(STDIN_FILENO, TCSADRAIN, &saved_terminal().modes);
    stop_process();
    // The continue that woke the process, and any resize meanwhile, are
    // served by the redraw here.
    Signals meanwhile;
    take_signals(meanwhile);
    if (meanwhile.ending != 0) throw Ending{128 + meanwhile.ending, true};
    resume(display);
}

}  // namespace con::terminal
