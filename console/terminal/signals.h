// The terminal back end's signals. An ending signal caught while the program
// waits at a served wait is noted in a pipe for the back end to serve there;
// caught anywhere else (a draw stuck on a terminal that reads nothing, say)
// it puts the terminal back and ends the process at once. A crash puts the
// terminal back, then takes the signal's default action. SIGTSTP, SIGTTIN and
// SIGTTOU stop the program once it has given the terminal back; SIGTTIN and
// SIGTTOU raised for a background job's use of the terminal stop it at once.
// SIGPIPE and SIGXFSZ are ignored: the write they would interrupt fails
// instead, and says so.
#pragma once

#include <poll.h>

namespace con::terminal {

// Signals taken from the pipe, not yet served.
struct Signals {
    int ending = 0;  // the first ending signal, or 0
    int stop = 0;    // a signal that stops the process (TSTP, TTIN, TTOU), or 0
    bool resume = false;
    bool resize = false;

    bool any() const { return ending != 0 || stop != 0 || resume || resize; }
    void add(int number);
};

// Opens the signal pipe and installs every handler; an ending signal the
// program was started with ignored (nohup) stays ignored. False on failure.
bool install_signal_handlers();
// Gives every signal the action it had before and closes the signal pipe.
void remove_signal_handlers();
// The pipe's read end: readable while a caught signal waits to be served.
int signal_fd();
// poll() as a served wait: fds must hold signal_fd(), which shows readable
// for an ending signal caught during the wait, even one caught just after
// poll() returned.
int poll_serving(pollfd* fds, nfds_t count, int timeout_ms);
// Adds the signals waiting in the pipe to got.
void take_signals(Signals& got);
// Stops the process by the default action of `number` (SIGTSTP, SIGTTIN or
// SIGTTOU); returns once it is continued.
void stop_process(int number);

}  // namespace con::terminal
