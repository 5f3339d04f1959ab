// The signal pipe, the handlers and the restore that never blocks.
#include "signals.h"

#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <cerrno>
#include <ctime>

namespace con::terminal {
namespace {

// Signals whose default action ends the process and that say nothing is
// wrong inside it: each ends the program as SIGTERM does, with the terminal
// restored and status 128 + its number. The real-time signals are added to
// these at install.
constexpr int ENDING_SIGNALS[] = {
    SIGTERM, SIGHUP,  SIGINT,    SIGQUIT, SIGUSR1, SIGUSR2, SIGALRM, SIGVTALRM, SIGPROF, SIGIO,
#ifdef SIGPWR
    SIGPWR,
#endif
#ifdef SIGSTKFLT
    SIGSTKFLT,
#endif
};
// Signals the back end serves and the program goes on after.
constexpr int SERVED_SIGNALS[] = {SIGTSTP, SIGCONT, SIGWINCH};
// Signals of a fault in the program (SIGXCPU: the processor limit reached by
// a program that mostly sleeps): the terminal is put back, then the default
// action dumps core.
constexpr int CRASH_SIGNALS[] = {SIGSEGV, SIGBUS, SIGFPE, SIGABRT, SIGILL, SIGSYS, SIGTRAP, SIGXCPU};
// Signals ignored, so that the write that meets a vanished reader (SIGPIPE)
// or the file size limit (SIGXFSZ) fails with EPIPE or EFBIG instead.
constexpr int IGNORED_SIGNALS[] = {SIGPIPE, SIGXFSZ};

// How long the restore bytes may wait for a terminal that takes no output.
constexpr long RESTORE_WAIT_MS = 250;

// What the signal handlers use, all set before any handler is installed.
int signal_pipe[2] = {-1, -1};  // each caught signal writes its number here
SavedTerminal saved;
alignas(16) char crash_stack[64 * 1024];  // the crash handler's stack, for stack overflows
volatile sig_atomic_t serving = 0;        // the program sleeps in poll_serving()
volatile sig_atomic_t ending_noted = 0;   // an ending signal is in the pipe

// The actions the run replaced, to give back at its end.
struct sigaction previous[NSIG];
bool replaced[NSIG] = {};

// Writes a signal's number into the pipe.
void note(int number) {
    const unsigned char byte = static_cast<unsigned char>(number);
    if (write(signal_pipe[1], &byte, 1) < 0) {
        // The pipe is full: the signals already in it get served.
    }
}

// Records a stop, continue or resize for the back end to serve at its next wait.
extern "C" void note_signal(int number) {
    const int saved_errno = errno;
    note(number);
    errno = saved_errno;
}

// An ending signal: served at the wait the program sleeps in, or else, as the
// program may be stuck writing to a terminal that reads nothing, the end here.
extern "C" void end_or_note(int number) {
    if (!serving) {
        put_terminal_back();
        _exit(128 + number);
    }
    const int saved_errno = errno;
    ending_noted = 1;
    note(number);
    errno = saved_errno;
}

// After a crash: puts the terminal back, then dies of the same signal.
extern "C" void restore_and_die(int number) {
    put_terminal_back();
    signal(number, SIG_DFL);
    raise(number);
}

// Sets the action of a signal, with no other signal blocked while its handler
// runs; the action it replaces goes into old unless that is null.
void set_action(int number, void (*handler)(int), int flags, struct sigaction* old) {
    struct sigaction action {};
    action.sa_handler = handler;
    sigemptyset(&action.sa_mask);
    action.sa_flags = flags;
    sigaction(number, &action, old);
}

// Sets the action for the run, keeping the one it replaces.
void replace(int number, void (*handler)(int), int flags) {
    set_action(number, handler, flags, &previous[number]);
    replaced[number] = true;
}

// Whether the signal is ignored now, as a program started under nohup finds it.
bool ignored_at_start(int number) {
    struct sigaction current {};
    sigaction(number, nullptr, &current);
    return current.sa_handler == SIG_IGN;
}

void install_ending(int number) {
    if (!ignored_at_start(number)) replace(number, end_or_note, SA_RESTART);
}

// The monotonic clock in milliseconds, by clock_gettime, which a signal
// handler may call (the restore below runs in one).
long long now_ms() {
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return now.tv_sec * 1000LL + now.tv_nsec / 1000000;
}

// Writes the restore bytes as far as the terminal takes them within
// RESTORE_WAIT_MS; the output is left with the flags it was found with, in
// blocking mode for whoever shares it, even when a second signal cuts into
// a restore under way.
void send_restore_bytes() {
    const int flags = saved.output_flags;
    if (flags < 0 || fcntl(STDOUT_FILENO, F_SETFL, flags | O_NONBLOCK) < 0) return;
    const char* next = saved.restore;
    std::size_t left = saved.restore_length;
    const long long deadline = now_ms() + RESTORE_WAIT_MS;
    while (left > 0) {
        const ssize_t n = write(STDOUT_FILENO, next, left);
        if (n > 0) {
            next += n;
            left -= static_cast<std::size_t>(n);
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

// Opens the signal pipe, both ends non-blocking and closed on exec, with
// pipe and fcntl (pipe2 is not on macOS); false where it cannot.
bool open_signal_pipe() {
    if (pipe(signal_pipe) != 0) return false;
    for (const int fd : signal_pipe) {
        const int flags = fcntl(fd, F_GETFL);
        if (flags < 0 || fcntl(fd, F_SETFL, flags | O_NONBLOCK) != 0 || fcntl(fd, F_SETFD, FD_CLOEXEC) != 0) {
            close(signal_pipe[0]), close(signal_pipe[1]);
            signal_pipe[0] = signal_pipe[1] = -1;
            return false;
        }
    }
    return true;
}

}  // namespace

SavedTerminal& saved_terminal() { return saved; }

void Signals::add(int number) {
    if (number == SIGTSTP) stop = true;
    else if (number == SIGCONT) resume = true;
    else if (number == SIGWINCH) resize = true;
    else if (ending == 0) ending = number;
}

bool install_signal_handlers() {
    if (!open_signal_pipe()) return false;
    for (int number : ENDING_SIGNALS) install_ending(number);
#if defined(SIGRTMIN) && defined(SIGRTMAX)  // not on macOS or OpenBSD
    for (int number = SIGRTMIN; number <= SIGRTMAX; ++number) install_ending(number);
#endif
    for (int number : SERVED_SIGNALS) replace(number, note_signal, SA_RESTART);
    for (int number : IGNORED_SIGNALS) replace(number, SIG_IGN, 0);
    stack_t stack{};
    stack.ss_sp = crash_stack;
    stack.ss_size = sizeof crash_stack;
    sigaltstack(&stack, nullptr);
    for (int number : CRASH_SIGNALS) replace(number, restore_and_die, SA_RESETHAND | SA_NODEFER | SA_ONSTACK);
    return true;
}

void remove_signal_handlers() {
    for (int number = 1; number < NSIG; ++number) {
        if (!replaced[number]) continue;
        sigaction(number, &previous[number], nullptr);
        replaced[number] = false;
    }
    close(signal_pipe[0]);
    close(signal_pipe[1]);
    signal_pipe[0] = signal_pipe[1] = -1;
}

int signal_fd() { return signal_pipe[0]; }

int poll_serving(pollfd* fds, nfds_t count, int timeout_ms) {
    serving = 1;
    int ready = poll(fds, count, timeout_ms);
    serving = 0;
    if (ready < 0 || !ending_noted) return ready;
    for (nfds_t i = 0; i < count; ++i) {
        if (fds[i].fd != signal_pipe[0] || (fds[i].revents & POLLIN)) continue;
        fds[i].revents |= POLLIN;
        ++ready;
    }
    return ready;
}

void take_signals(Signals& got) {
    ending_noted = 0;
    unsigned char numbers[64];
    ssize_t count;
    while ((count = read(signal_pipe[0], numbers, sizeof numbers)) > 0)
        for (ssize_t i = 0; i < count; ++i) got.add(numbers[i]);
}

void stop_process() {
    set_action(SIGTSTP, SIG_DFL, 0, nullptr);
    raise(SIGTSTP);
    set_action(SIGTSTP, note_signal, SA_RESTART, nullptr);
}

void put_terminal_back() {
    const int saved_errno = errno;
    send_restore_bytes();
    tcsetattr(STDIN_FILENO, TCSANOW, &saved.modes);
    errno = saved_errno;
}

}  // namespace con::terminal
