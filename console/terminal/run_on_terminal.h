// Running a program on the real terminal.
#pragma once

namespace con {

// Runs `program` on the real terminal and gives the process's exit status:
// 0 after a normal end, 1 when there is no usable terminal (with a message on
// standard error and nothing sent to the terminal), 128 + the signal's number
// when an ending signal ends it (TERM, HUP, INT, QUIT, USR1, USR2, ALRM,
// VTALRM, PROF, IO, PWR, STKFLT or a real-time signal), 129 when the terminal
// goes away. A crash signal (SEGV, BUS, FPE, ABRT, ILL, SYS, TRAP, XCPU) kills
// the process by its default action instead. The terminal is left as it was
// found in every case; after a signal its modes always, the rest as far as
// the terminal takes output at once.
int run_on_terminal(void (*program)());

}  // namespace con
