// The start and the end of a run on the terminal. Each change made to the
// terminal and the process on the way in has its undo pushed on one exit
// stack, which runs them in reverse on every way out.
#include "run_on_terminal.h"

#include <langinfo.h>

#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <optional>
#include <utility>
#include <vector>

#include "ending.h"
#include "posix_files.h"
#include "signals.h"
#include "terminal_backend.h"
#include "terminal_state.h"

namespace con {
namespace {

// Undo actions, run last pushed first by unwind() or, at the latest, when
// the stack goes out of scope.
class ExitStack {
public:
    ExitStack() = default;
    ExitStack(const ExitStack&) = delete;
    ExitStack& operator=(const ExitStack&) = delete;
    ~ExitStack() { unwind(); }

    void push(std::function<void()> undo) { undo_.push_back(std::move(undo)); }
    void unwind() {
        while (!undo_.empty()) {
            const std::function<void()> undo = std::move(undo_.back());
            undo_.pop_back();
            undo();
        }
    }

private:
    std::vector<std::function<void()>> undo_;
};

// Whether the character-type locale encodes in UTF-8.
bool locale_is_utf8() { return std::strcmp(nl_langinfo(CODESET), "UTF-8") == 0; }

// Says on standard error why the program cannot run, and gives status 1.
int complain(const char* problem) {
    std::fprintf(stderr, "nuldev: %s\n", problem);
    return 1;
}

}  // namespace

int run_on_terminal(void (*program)()) {
    terminal::TerminalState& terminal = terminal::terminal_state();
    char reason[200];
    if (!terminal.take(std::getenv("TERM"), reason, sizeof reason)) return complain(reason);
    // Only the character type: numbers keep the C locale's format.
    std::setlocale(LC_CTYPE, "");

    // Declared before the exit stack, so that they outlive the undo of attach.
    // A capture's wait on a blocked write serves the back end's signals.
    std::optional<terminal::TerminalBackend> backend;
    PosixFiles files([&backend](int fd, int timeout_ms) { return backend->wait_to_write(fd, timeout_ms); });
    // After an ending signal the terminal may take no output: neither curses'
    // restore nor a drain may wait for it. Outlives the exit stack too.
    bool by_signal = false;
    ExitStack undo;
    if (!terminal::install_signal_handlers()) return complain("cannot set up signal handling");
    undo.push(terminal::remove_signal_handlers);
    if (!terminal.enter()) return complain("cannot start the terminal's screen handling");
    undo.push([&terminal] { terminal.close(); });
    undo.push([&terminal, &by_signal] {
        if (by_signal) terminal.leave_now();
        else terminal.leave();
    });

    backend.emplace(locale_is_utf8());
    attach(&*backend, &files);
    undo.push(detach);
    int status = 0;
    try {
        program();
        // The program's last screen stays on terminals without an alternate screen.
        backend->draw_last();
    } catch (const terminal::Ending& ending) {
        status = ending.status;
        by_signal = ending.by_signal;
    }
    undo.unwind();
    return status;
}

}  // namespace con
