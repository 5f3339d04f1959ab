// The terminal as the program found it and as a run changes it: the one
// place that takes the terminal for the program and gives it back, in order
// through curses at a normal end or a suspend, or at once from a signal.
#pragma once

#include <csignal>
#include <cstddef>
#include <termios.h>

struct screen;  // curses' SCREEN

namespace con::terminal {

class TerminalState {
public:
    // Checks that standard input and output are one terminal, of a type the
    // screen can be drawn on, and takes its modes and file flags as found.
    // A background job waits here, stopped, until it has the terminal. False
    // with the reason, one line, in `reason` when the program cannot run on
    // it; nothing has then been sent to the terminal.
    bool take(const char* term, char* reason, std::size_t size);
    // Starts curses on the terminal with the program's modes; false when
    // curses cannot start.
    bool enter();
    // Takes the terminal again, after leave() or after the process was
    // stopped from outside, once it is back in the foreground (stopped until
    // then): the program's modes, and its screen at the next update. False
    // when it can never be in the foreground again (an orphaned job).
    bool resume();
    // Gives the terminal back through curses, waiting for the output.
    void leave();
    // Gives the terminal back with system calls alone, never waiting long
    // and never stopped by job control: the output queue dropped, so that a
    // stalled terminal has room for the restore bytes, those bytes as far as
    // the terminal takes them within a moment, then the modes as found.
    // Nothing to do once leave() has run. Safe in a signal handler.
    void leave_now();
    // Ends curses, once the terminal has been given back.
    void close();

private:
    const char* term_ = nullptr;         // the terminal's type
    termios modes_{};                    // the modes as found
    int output_flags_ = -1;              // standard output's file status flags as found
    char restore_[512] = {};             // the bytes that undo what the run changed
    std::size_t restore_length_ = 0;
    ::screen* screen_ = nullptr;         // curses' screen on the terminal
    volatile sig_atomic_t entered_ = 0;  // the terminal has the program's modes and screen
};

// The run's terminal state, which the signal handlers use as well.
TerminalState& terminal_state();

}  // namespace con::terminal
