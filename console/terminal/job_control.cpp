// Suspend, continue and resize.
#include "job_control.h"

#include "ending.h"
#include "signals.h"
#include "terminal_state.h"

namespace con::terminal {
namespace {

// Takes the terminal again, once the process is in the foreground, and
// redraws the whole screen at the window's present size.
void resume(Display& display) {
    if (!terminal_state().resume()) throw Ending{HANGUP_STATUS, true};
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
    else if (got.resume) resume(display);
    else if (got.resize) display.fit_to_window();
}

void suspend(Display& display, int stop_signal) {
    terminal_state().leave();
    stop_process(stop_signal);
    // The continue that woke the process, and any resize meanwhile, are
    // served by the redraw here.
    Signals meanwhile;
    take_signals(meanwhile);
    if (meanwhile.ending != 0) throw Ending{128 + meanwhile.ending, true};
    resume(display);
}

}  // namespace con::terminal
