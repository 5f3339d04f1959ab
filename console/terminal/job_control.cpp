// Suspend, continue and resize.
#include "job_control.h"

#include "ending.h"
#include "signals.h"
#include "terminal_state.h"

namespace con::terminal {
namespace {

// Redraws the whole screen at the window's present size, on a terminal
// taken again.
void redraw(Display& display) {
    display.forget_cursor();
    display.fit_to_window();
    display.draw();
}

}  // namespace

void serve_signals(Display& display) {
    Signals got;
    take_signals(got);
    if (got.ending != 0) throw Ending{128 + got.ending, true};
    if (got.stop != 0) suspend(display, got.stop);
    else if (got.resume) redraw(display);
    else if (got.resize) display.fit_to_window();
}

void suspend(Display& display, int stop_signal) {
    TerminalState& terminal = terminal_state();
    terminal.leave();
    stop_process(stop_signal);
    // The continue that woke the process, and any resize meanwhile, are
    // served by the redraw here.
    Signals meanwhile;
    take_signals(meanwhile);
    if (meanwhile.ending != 0) throw Ending{128 + meanwhile.ending, true};
    if (!terminal.resume()) throw Ending{HANGUP_STATUS, true};
    redraw(display);
}

}  // namespace con::terminal
