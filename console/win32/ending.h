// The console's control events (Ctrl-C, Ctrl-Break, the window closed, the
// user logging off, the system shutting down): each ends the run, which
// puts the console back as it found it before the process goes.
#pragma once

#include <windows.h>

namespace con::win32 {

// Thrown from a wait once a control event has come: the run unwinds, puts
// the console back and gives `status` as the process's exit status.
struct Ending {
    int status;
};

// The exit statuses, as the terminal's for the same ends: Ctrl-C and
// Ctrl-Break as an interrupt, the window or the session gone as a hang-up.
constexpr int INTERRUPT_STATUS = 130;
constexpr int HANGUP_STATUS = 129;

// Puts the console back as found; safe to call more than once, and from the
// handler's thread: only the first call does it.
using RestoreFunction = void (*)();

// Installs the handler. The event it returns is signalled when a control
// event has come; the waits of the back end wait on it too. `restore` is
// what the handler runs itself when the program does not unwind in time.
HANDLE install_ctrl_handler(RestoreFunction restore);
// Removes the handler, after the console is put back: a handler waiting
// for that lets the process go.
void remove_ctrl_handler();
// Throws Ending when a control event has come.
void check_ending();

}  // namespace con::win32
