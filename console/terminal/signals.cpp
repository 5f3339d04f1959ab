// The signal pipe and the handlers.
#include "signals.h"
#include "terminal_state.h"

#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <cerrno>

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
// Signals the back end serves and the program goes on after. SIGTTIN and
// SIGTTOU, sent by hand, stop the program as SIGTSTP does.
constexpr int SERVED_SIGNALS[] = {SIGTSTP, SIGTTIN, SIGTTOU, SIGCONT, SIGWINCH};
// Signals of a fault in the program (SIGXCPU: the processor limit reached by
// a program that mostly sleeps): the terminal is put back, then the default
// action dumps core.
constexpr int CRASH_SIGNALS[] = {SIGSEGV, SIGBUS, SIGFPE, SIGABRT, SIGILL, SIGSYS, SIGTRAP, SIGXCPU};
// Signals ignored, so that the write that meets a vanished reader (SIGPIPE)
// or the file size limit (SIGXFSZ) fails with EPIPE or EFBIG instead.
constexpr int IGNORED_SIGNALS[] = {SIGPIPE, SIGXFSZ};

// What the signal handlers use, all set before any handler is installed.
int signal_pipe[2] = {-1, -1};  // each caught signal writes its number here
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
        terminal_state().leave_now();
        _exit(128 + number);
    }
    const int saved_errno = errno;
    ending_noted = 1;
    note(number);
    errno = saved_errno;
}

// After a crash: puts the terminal back, then dies of the same signal.
extern "C" void restore_and_die(int number) {
    terminal_state().leave_now();
    signal(number, SIG_DFL);
    raise(number);
}

// SIGTTIN or SIGTTOU. Sent by hand to the program in the foreground, it is
// noted, and stops the program as Ctrl-Z does. Raised by the kernel for a
// background job that touched the terminal (a draw that was under way when
// the program was stopped and continued with `bg`), it stops the program
// here, as its default action would, rather than cutting short a call that is
// then tried again for ever.
extern "C" void note_or_stop(int number) {
    const int saved_errno = errno;
    if (tcgetpgrp(STDIN_FILENO) == getpgrp()) note(number);
    else stop_process(number);
    errno = saved_errno;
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

// Whether a served signal is one of job control's stops from the terminal.
bool terminal_stop(int number) { return number == SIGTTIN || number == SIGTTOU; }

// Sets a served signal's handler. SIGTTIN's and SIGTTOU's is not deferred,
// so that the stop it raises takes effect inside it.
void serve(int number, struct sigaction* old) {
    if (terminal_stop(number)) set_action(number, note_or_stop, SA_NODEFER, old);
    else set_action(number, note_signal, SA_RESTART, old);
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

void Signals::add(int number) {
    const bool stops = number == SIGTSTP || number == SIGTTIN || number == SIGTTOU;
    if (stops && stop == 0) stop = number;
    else if (number == SIGCONT) resume = true;
    else if (number == SIGWINCH) resize = true;
    else if (!stops && ending == 0) ending = number;
}

bool install_signal_handlers() {
    if (!open_signal_pipe()) return false;
    for (int number : ENDING_SIGNALS) install_ending(number);
#if defined(SIGRTMIN) && defined(SIGRTMAX)  // not on macOS or OpenBSD
    for (int number = SIGRTMIN; number <= SIGRTMAX; ++number) install_ending(number);
#endif
    for (int number : SERVED_SIGNALS) {
        serve(number, &previous[number]);
        replaced[number] = true;
    }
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

void stop_process(int number) {
    set_action(number, SIG_DFL, 0, nullptr);
    raise(number);
    serve(number, nullptr);
}

}  // namespace con::terminal
