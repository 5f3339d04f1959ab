// Job control and window changes: the served signals, Ctrl-Z's suspend, the
// continue after it and a resize.
#pragma once

#include "drawing.h"

namespace con::terminal {

// Serves the signals in the pipe: an ending signal unwinds out of the
// program (throws Ending), a stop suspends, a continue takes the terminal
// again and redraws everything, a resize redraws everything.
void serve_signals(Display& display);
// Gives the terminal back to the shell and stops the process by the default
// action of stop_signal (SIGTSTP, SIGTTIN or SIGTTOU); once it is continued
// in the foreground, takes the terminal again and redraws the whole screen.
// Throws Ending for an ending signal that came meanwhile.
void suspend(Display& display, int stop_signal);

}  // namespace con::terminal
