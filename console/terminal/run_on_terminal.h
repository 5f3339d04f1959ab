// Running a program on the real terminal.
#pragma once

namespace con {

// Runs `program` on the real terminal and gives the process's exit status:
// 0 after a normal end, 1 when there is no usable terminal (with a message on
// standard error and nothing sent to the terminal), 128 + the signal's number
// when SIGTERM, SIGHUP, SIGINT or SIGQUIT ends it, 129 when the terminal goes
// away. The terminal is left as it was found in every case.
int run_on_terminal(void (*program)());

}  // namespace con
