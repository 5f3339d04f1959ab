// Taking the terminal for a run and giving it back, from one list of what
// the run changes.

// The console's headers come before curses.h, whose macros (getch) would
// otherwise rewrite the console's own declarations.
#include "terminal_state.h"
#include "terminfo.h"

#include <curses.h>
#include <fcntl.h>
#include <poll.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <ctime>

namespace con::terminal {
namespace {

// One thing a run changes on the terminal: how curses makes the change, if
// the program asks for it, and the terminfo capability that undoes it, if
// the modes as found do not. enter() makes the changes in this order;
// leave() has curses undo them all (endwin); leave_now() sends the
// capabilities in this order, then sets the modes as found.
struct Change {
    void (*make)();
    const char* undo;
};

constexpr Change CHANGES[] = {
    // Bytes as typed, no line editing; ISIG off: Ctrl-C, Ctrl-\ and Ctrl-Z are bytes.
    {[] { raw(); }, nullptr},
    // The program echoes what it wants shown.
    {[] { noecho(); }, nullptr},
    // Enter arrives as CR and is not turned into LF.
    {[] { nonl(); }, nullptr},
    // Updates are never cut short by waiting key bytes.
    {[] { typeahead(-1); }, nullptr},
    // The cursor is left where the model has it.
    {[] { leaveok(stdscr, FALSE); }, nullptr},
    // The attributes and colours of the cells drawn.
    {nullptr, "sgr0"},
    {nullptr, "op"},
    // The cursor hidden, as the help viewer has it.
    {nullptr, "cnorm"},
    // The alternate screen, which curses enters at its start.
    {nullptr, "rmcup"},
};

// The capabilities of CHANGES that undo them, in order.
struct UndoNames {
    const char* names[sizeof CHANGES / sizeof CHANGES[0]] = {};
    std::size_t count = 0;
    constexpr UndoNames() {
        for (const Change& change : CHANGES)
            if (change.undo != nullptr) names[count++] = change.undo;
    }
};
constexpr UndoNames UNDO_NAMES;

// How long the restore bytes may wait for a terminal that takes no output.
constexpr long RESTORE_WAIT_MS = 250;

TerminalState state;

// The monotonic clock in milliseconds, by clock_gettime, which a signal
// handler may call.
long long now_ms() {
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return now.tv_sec * 1000LL + now.tv_nsec / 1000000;
}

// Writes bytes to standard output as far as the terminal takes them within
// RESTORE_WAIT_MS; the output is left with `flags`, the flags it was found
// with, in blocking mode for whoever shares it, even when a second signal
// cuts into a restore under way.
void send_now(const char* bytes, std::size_t length, int flags) {
    if (flags < 0 || fcntl(STDOUT_FILENO, F_SETFL, flags | O_NONBLOCK) < 0) return;
    const long long deadline = now_ms() + RESTORE_WAIT_MS;
    while (length > 0) {
        const ssize_t n = write(STDOUT_FILENO, bytes, length);
        if (n > 0) {
            bytes += n;
            length -= static_cast<std::size_t>(n);
            continue;
        }
        if (n < 0 && errno == EINTR) continue;
        const long long wait_ms = deadline - now_ms();
        if ((n < 0 && errno != EAGAIN) || wait_ms <= 0) break;
        pollfd out{STDOUT_FILENO, POLLOUT, 0};
        if (poll(&out, 1, static_cast<int>(wait_ms)) < 0 && errno != EINTR) break;
    }
    fcntl(STDOUT_FILENO, F_SETFL, flags);
}

// Whether standard input and output are the same terminal.
bool one_terminal() {
    struct stat in {}, out {};
    return fstat(STDIN_FILENO, &in) == 0 && fstat(STDOUT_FILENO, &out) == 0 && in.st_rdev == out.st_rdev;
}

// Waits until the process is in the terminal's foreground. tcdrain() is one
// of the calls the kernel lets a background job make only once it has been
// stopped by SIGTTOU and brought to the foreground, and it changes nothing.
// False when that cannot be: an orphaned job, or SIGTTOU held off by
// whoever started the program.
bool wait_for_foreground() {
    struct sigaction stop {}, kept {};
    stop.sa_handler = SIG_DFL;
    sigemptyset(&stop.sa_mask);
    sigaction(SIGTTOU, &stop, &kept);
    int result;
    do result = tcdrain(STDIN_FILENO);
    while (result != 0 && errno == EINTR);
    sigaction(SIGTTOU, &kept, nullptr);
    return result == 0 && tcgetpgrp(STDIN_FILENO) == getpgrp();
}

// Says why in reason, and gives false.
bool refuse(char* reason, std::size_t size, const char* why) {
    std::snprintf(reason, size, "%s", why);
    return false;
}

}  // namespace

TerminalState& terminal_state() { return state; }

bool TerminalState::take(const char* term, char* reason, std::size_t size) {
    term_ = term;
    if (!isatty(STDIN_FILENO) || !isatty(STDOUT_FILENO))
        return refuse(reason, size, "standard input and standard output must be a terminal");
    if (!one_terminal())
        return refuse(reason, size, "standard input and standard output must be the same terminal");
    if (!look_up_terminal(term, std::span(UNDO_NAMES.names, UNDO_NAMES.count), restore_, sizeof restore_,
                          restore_length_, reason, size))
        return false;
    // The modes the shell gives the job in the foreground are the ones to
    // put back.
    if (!wait_for_foreground())
        return refuse(reason, size, "not the terminal's foreground job, and cannot wait to be");
    if (tcgetattr(STDIN_FILENO, &modes_) != 0) return refuse(reason, size, "cannot read the terminal's modes");
    output_flags_ = fcntl(STDOUT_FILENO, F_GETFL);
    return true;
}

bool TerminalState::enter() {
    // From here on curses may have sent something that needs undoing.
    entered_ = 1;
    SCREEN* screen = newterm(term_, stdout, stdin);
    if (screen == nullptr) {
        entered_ = 0;
        return false;
    }
    screen_ = screen;
    set_term(screen);
    for (const Change& change : CHANGES)
        if (change.make != nullptr) change.make();
    return true;
}

bool TerminalState::resume() {
    if (!wait_for_foreground()) return false;
    entered_ = 1;
    reset_prog_mode();
    return true;
}

void TerminalState::leave() {
    endwin();
    entered_ = 0;
}

void TerminalState::leave_now() {
    if (!entered_) return;
    const int saved_errno = errno;
    // From the background each call below would stop the process instead.
    sigset_t job_control, kept;
    sigemptyset(&job_control);
    sigaddset(&job_control, SIGTTOU);
    sigprocmask(SIG_BLOCK, &job_control, &kept);
    tcflush(STDOUT_FILENO, TCOFLUSH);
    send_now(restore_, restore_length_, output_flags_);
    tcsetattr(STDIN_FILENO, TCSANOW, &modes_);
    entered_ = 0;
    sigprocmask(SIG_SETMASK, &kept, nullptr);
    errno = saved_errno;
}

void TerminalState::close() {
    if (screen_ != nullptr) delscreen(screen_);
    screen_ = nullptr;
}

}  // namespace con::terminal
