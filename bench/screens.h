// What the benchmark reads off a program in a pseudo-terminal: its screen,
// and the process's time and memory.
#pragma once

#include <sys/types.h>

#include <cstddef>
#include <string>
#include <vector>

#include "pty_session.h"

namespace bench {

using e2e::PtySession;

// One cell as the user sees it: the character and the PC attribute shown.
struct SeenCell {
    char32_t ch = U' ';
    int attr = -1;  // -1: the terminal's default colours
    bool operator==(const SeenCell&) const = default;
};

struct Snapshot {
    int cols = 0, rows = 0;
    std::vector<SeenCell> cells;  // row by row
    e2e::Cursor cursor;
    const SeenCell& at(int x, int y) const { return cells[(y - 1) * cols + (x - 1)]; }
};

Snapshot snapshot(const PtySession& session);

// The terminal the benchmark runs everything in: 80 x 25, xterm, UTF-8.
constexpr char TERMINAL_NAME[] = "xterm-256color";
constexpr int TERMINAL_COLS = 80;
constexpr int TERMINAL_ROWS = 25;
e2e::Options terminal_options();
// Reads output until none has come for a short while, so that a screen and a
// byte count are complete; throws if output never stops.
void settle(PtySession& session);
// Reads output (there should be none) for the whole of ms: the idle window.
void idle(PtySession& session, int ms);

// Processor time the process has used, from /proc/<pid>/stat (utime + stime,
// in clock ticks, given in ms).
double cpu_ms(pid_t pid);
// The same from the scheduler's own count, /proc/<pid>/schedstat, in ms with
// nanosecond resolution; -1 when the kernel does not keep it.
double run_ms(pid_t pid);
// Peak resident set, VmHWM of /proc/<pid>/status, in kB.
long peak_kb(pid_t pid);
// The shared libraries the process has mapped (file names, sorted), from
// /proc/<pid>/maps.
std::vector<std::string> shared_libraries(pid_t pid);

double median(std::vector<double> values);

}  // namespace bench
