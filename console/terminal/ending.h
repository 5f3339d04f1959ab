// How the terminal back end ends a run early.
#pragma once

#include <csignal>

namespace con::terminal {

// Unwinds out of the program when it must end early; carries the exit status.
struct Ending {
    int status;
    // Ended by a signal: the terminal may be one that takes no output (the
    // reason the user sent it), so it is put back without waiting for it.
    bool by_signal = false;
};

// The exit status when the terminal goes away: as if hung up.
constexpr int HANGUP_STATUS = 128 + SIGHUP;

}  // namespace con::terminal
