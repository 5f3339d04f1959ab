// How the terminal back end ends a run early.
#pragma once

#include <csignal>

namespace con::terminal {

// Unwinds out of the program when it must end early; carries the exit status.
struct Ending {
    int status;
};

// The exit status when the terminal goes away: as if hung up.
constexpr int HANGUP_STATUS = 128 + SIGHUP;

}  // namespace con::terminal
