// The terminal back end's signals. An ending signal caught while the program
// waits at a served wait is noted in a pipe for the back end to serve there;
// caught anywhere else (a draw stuck on a terminal that reads nothing, say)
// it puts the terminal back and ends the process at once. A crash puts the
// terminal back, then takes the signal's default action. SIGPIPE and SIGXFSZ
// are ignored: the write they would interrupt fails instead, and says so.
#pragma once

#include <poll.h>
#include <termios.h>

#include <cstddef>

namespace con::terminal {

// What puts the terminal back as it was found; filled at the start of a run,
// before any handler is installed, and read by the handlers as well.
struct SavedTerminal {
    termios modes{};        // the terminal's modes as the program found them
    int output_flags = -1;  // standard output's file status flags as found; -1 unknown
    char restore[512] = {}; // resets attributes, shows the cursor, leaves the alternate screen
    std::size_t restore_length = 0;
};
SavedTerminal& saved_terminal();

// Signals taken from the pipe, not yet served.
struct Signals {
    int ending = 0;  // the first ending signal, or 0
    bool stop = false;
    bool resume = false;
    bool resize = false;

    bool any() const { return ending != 0 || stop || resume || resize; }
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
// Stops the process by SIGTSTP's default action; returns once it is continued.
void stop_process();
// Puts the terminal back with system calls alone and without waiting long:
// the restore bytes as far as the terminal takes them within a moment, then
// the modes as found, at once. Safe in a signal handler.
void put_terminal_back();

}  // namespace con::terminal
