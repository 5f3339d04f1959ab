// The terminal back end's signals: a handler only notes a signal in a pipe
// for the back end to serve at its next wait; a crash puts the terminal back
// with system calls alone, then takes the signal's default action.
#pragma once

#include <termios.h>

#include <cstddef>

namespace con::terminal {

// What puts the terminal back as it was found; filled at the start of a run,
// before any handler is installed, and read by the crash handler as well.
struct SavedTerminal {
    termios modes{};        // the terminal's modes as the program found them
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
// Gives every signal its default action back and closes the signal pipe.
void remove_signal_handlers();
// The pipe's read end: readable while a caught signal waits to be served.
int signal_fd();
// Adds the signals waiting in the pipe to got.
void take_signals(Signals& got);
// Stops the process by SIGTSTP's default action; returns once it is continued.
void stop_process();

}  // namespace con::terminal
