// The signal pipe, the handlers and the crash restore.
#include "signals.h"

#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <cerrno>

namespace con::terminal {
namespace {

// Signals that end the program with the terminal restored.
constexpr int ENDING_SIGNALS[] = {SIGTERM, SIGHUP, SIGINT, SIGQUIT};
// Signals the back end serves and the program goes on after.
constexpr int SERVED_SIGNALS[] = {SIGTSTP, SIGCONT, SIGWINCH};
// Signals of a crash: the terminal is put back, then the default action.
constexpr int CRASH_SIGNALS[] = {SIGSEGV, SIGBUS, SIGFPE, SIGABRT, SIGILL};

// What the signal handlers use, all set before any handler is installed.
int signal_pipe[2] = {-1, -1};  // each caught signal writes its number here
SavedTerminal saved;
alignas(16) char crash_stack[64 * 1024];  // the crash handler's stack, for stack overflows

// Records a signal for the back end to serve at its next wait.
extern "C" void note_signal(int number) {
    const int saved_errno = errno;
    const unsigned char byte = static_cast<unsigned char>(number);
    if (write(signal_pipe[1], &byte, 1) < 0) {
        // The pipe is full: the signals already in it get served.
    }
    errno = saved_errno;
}

// After a crash: puts the terminal back with nothing but system calls, then
// dies of the same signal.
extern "C" void restore_and_die(int number) {
    if (write(STDOUT_FILENO, saved.restore, saved.restore_length) < 0) {
        // Nothing more can be done for a terminal that takes no output.
    }
    tcsetattr(STDIN_FILENO, TCSANOW, &saved.modes);
    signal(number, SIG_DFL);
    raise(number);
}

// Sets the handler of a signal, with no other signal blocked while it runs.
void install(int number, void (*handler)(int), int flags) {
    struct sigaction action {};
    action.sa_handler = handler;
    sigemptyset(&action.sa_mask);
    action.sa_flags = flags;
    sigaction(number, &action, nullptr);
}

// Whether the signal is ignored now, as a program started under nohup finds it.
bool ignored_at_start(int number) {
    struct sigaction current {};
    sigaction(number, nullptr, &current);
    return current.sa_handler == SIG_IGN;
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
    if (pipe2(signal_pipe, O_NONBLOCK | O_CLOEXEC) != 0) return false;
    for (int number : ENDING_SIGNALS)
        if (!ignored_at_start(number)) install(number, note_signal, SA_RESTART);
    for (int number : SERVED_SIGNALS) install(number, note_signal, SA_RESTART);
    stack_t stack{};
    stack.ss_sp = crash_stack;
    stack.ss_size = sizeof crash_stack;
    sigaltstack(&stack, nullptr);
    for (int number : CRASH_SIGNALS) install(number, restore_and_die, SA_RESETHAND | SA_NODEFER | SA_ONSTACK);
    return true;
}

void remove_signal_handlers() {
    for (int number : ENDING_SIGNALS)
        if (!ignored_at_start(number)) signal(number, SIG_DFL);
    for (int number : SERVED_SIGNALS) signal(number, SIG_DFL);
    for (int number : CRASH_SIGNALS) signal(number, SIG_DFL);
    close(signal_pipe[0]);
    close(signal_pipe[1]);
    signal_pipe[0] = signal_pipe[1] = -1;
}

int signal_fd() { return signal_pipe[0]; }

void take_signals(Signals& got) {
    unsigned char numbers[64];
    ssize_t count;
    while ((count = read(signal_pipe[0], numbers, sizeof numbers)) > 0)
        for (ssize_t i = 0; i < count; ++i) got.add(numbers[i]);
}

void stop_process() {
    install(SIGTSTP, SIG_DFL, 0);
    raise(SIGTSTP);
    install(SIGTSTP, note_signal, SA_RESTART);
}

}  // namespace con::terminal
