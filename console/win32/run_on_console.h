// Running a program in the Windows console.
#pragma once

namespace con {

// Runs `program` in the console the process has, in a screen buffer of its
// own, and gives the process's exit status: 0 after a normal end, 1 when
// standard input and output are not the console (with a message on standard
// error and nothing changed), 130 after Ctrl-C or Ctrl-Break as a control
// event, 129 when the window is closed or the session ends. The console's
// input mode, its active screen buffer with what it shows, and that
// buffer's cursor are as found in every case.
int run_on_console(void (*program)());

}  // namespace con
