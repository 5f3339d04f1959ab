// The start and the end of a run on the terminal. Each change made to the
// terminal and the process on the way in has its undo pushed on one exit
// stack, which runs them in reverse on every way out.

// The console's headers come before curses.h, whose macros (getch) would
// otherwise rewrite the console's own declarations.
#include "run_on_terminal.h"
#include "ending.h"
#include "posix_files.h"
#include "signals.h"
#include "terminal_backend.h"
#include "terminfo.h"

#include <curses.h>
#include <fcntl.h>
#include <langinfo.h>
#include <termios.h>
#include <unistd.h>

#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <optional>
#include <utility>
#include <vector>

namespace con {
namespace {

using terminal::saved_terminal;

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

// Sets the terminal's modes for the program. Each one:
void enter_program_modes() {
    raw();           // bytes as typed, no line editing; ISIG off: Ctrl-C, Ctrl-\ and Ctrl-Z are bytes
    noecho();        // the program echoes what it wants shown
    nonl();          // Enter arrives as CR and is not turned into LF
    typeahead(-1);   // updates are never cut short by waiting key bytes
    leaveok(stdscr, FALSE);  // the cursor is left where the model has it
}

// Whether the character-type locale encodes in UTF-8.
bool locale_is_utf8() { return std::strcmp(nl_langinfo(CODESET), "UTF-8") == 0; }

// Says on standard error why the program cannot run, and gives status 1.
int complain(const char* problem) {
    std::fprintf(stderr, "nuldev: %s\n", problem);
    return 1;
}

}  // namespace

int run_on_terminal(void (*program)()) {
    if (!isatty(STDIN_FILENO) || !isatty(STDOUT_FILENO))
        return complain("standard input and standard output must be a terminal");
    const char* term = std::getenv("TERM");
    char reason[200];
    terminal::SavedTerminal& saved = saved_terminal();
    if (!look_up_terminal(term, saved.restore, sizeof saved.restore, saved.restore_length, reason, sizeof reason))
        return complain(reason);
    // Only the character type: numbers keep the C locale's format.
    std::setlocale(LC_CTYPE, "");
    if (tcgetattr(STDIN_FILENO, &saved.modes) != 0) return complain("cannot read the terminal's modes");
    saved.output_flags = fcntl(STDOUT_FILENO, F_GETFL);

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
    SCREEN* curses_screen = newterm(term, stdout, stdin);
    if (curses_screen == nullptr) return complain("cannot start the terminal's screen handling");
    undo.push([curses_screen] { delscreen(curses_screen); });
    set_term(curses_screen);
    // Cooked mode exactly as found, after curses' own restore.
    undo.push([&by_signal] {
        if (!by_signal) tcsetattr(STDIN_FILENO, TCSADRAIN, &saved_terminal().modes);
    });
    enter_program_modes();
    // Cursor shown, attributes reset, the alternate screen left; after an
    // ending signal as far as the terminal takes it at once, and the modes too.
    undo.push([&by_signal] {
        if (by_signal) terminal::put_terminal_back();
        else endwin();
    });

    backend.emplace(locale_is_utf8());
    attach(&*backend, &files);
    undo.push(detach);
    int status = 0;
    try {
        program();
        // The program's last screen stays on terminals without an alternate screen.
        backend->draw();
    } catch (const terminal::Ending& ending) {
        status = ending.status;
        by_signal = ending.by_signal;
    }
    undo.unwind();
    return status;
}

}  // namespace con
