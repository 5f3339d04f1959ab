// The terminal back end's waits: for key bytes, for a pause's end, for the
// rest of an escape sequence and for a file the console writes; signals are
// served while waiting, all through one poll.
#include <poll.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <csignal>
#include <span>

#include "ending.h"
#include "job_control.h"
#include "signals.h"
#include "terminal_backend.h"

namespace con::terminal {

// Takes what the terminal has sent, waiting as Backend says; a partial escape
// sequence gets until the parser's deadline for its rest.
int TerminalBackend::read_keys(std::uint8_t* out, int room, int timeout_ms) {
    const bool blocking = timeout_ms != 0;
    if (blocking) draw();
    const KeyParser::Time end =
        timeout_ms > 0 ? Clock::now() + std::chrono::milliseconds(timeout_ms) : KeyParser::NO_DEADLINE;
    if (!blocking) wait_once(0, false);
    for (;;) {
        const KeyParser::Time now = Clock::now();
        parser_.expire(now);
        if (parser_.incomplete()) {
            wait_once(timeout_until(parser_.deadline(), now), blocking);
            continue;
        }
        if (!parser_.keys().empty() || !blocking || now >= end) break;
        wait_once(timeout_until(end, now), blocking);
    }
    return parser_.move_keys(out, room);
}

// Waits on standard input for a hang-up only, so that key bytes stay queued
// in the terminal.
void TerminalBackend::pause(unsigned ms) {
    draw();
    const KeyParser::Time end = Clock::now() + std::chrono::milliseconds(ms);
    for (KeyParser::Time now = Clock::now(); now < end; now = Clock::now()) {
        const int got = wait_for(STDIN_FILENO, 0, timeout_until(end, now), true);
        if (got < 0 || (got & (POLLHUP | POLLERR | POLLNVAL))) throw Ending{HANGUP_STATUS};
    }
}

// A wait cut short by a served signal still counts as ready: the caller's
// next write finds out, and its own deadline bounds the wait.
bool TerminalBackend::wait_to_write(int fd, int timeout_ms) { return wait_for(fd, POLLOUT, timeout_ms, true) >= 0; }

// Waits up to timeout_ms (-1: for ever) for key bytes or a signal, then takes
// what came: key bytes into the queue, signals served.
void TerminalBackend::wait_once(int timeout_ms, bool drawing) {
    const int got = wait_for(STDIN_FILENO, POLLIN, timeout_ms, drawing);
    if (got < 0) throw Ending{HANGUP_STATUS};
    if (got != 0) read_terminal();
}

// The one wait of the back end: poll() on fd and the signal pipe together.
// A signal that arrives is served (an ending one unwinds out of here) and the
// model drawn again when drawing; an interrupted poll is a wait that ended.
int TerminalBackend::wait_for(int fd, short events, int timeout_ms, bool drawing) {
    pollfd fds[2] = {{fd, events, 0}, {signal_fd(), POLLIN, 0}};
    if (poll_serving(fds, 2, timeout_ms) < 0) return errno == EINTR ? 0 : -1;
    if (fds[1].revents & POLLIN) {
        serve_signals(display_);
        if (drawing) draw();
    }
    return fds[0].revents;
}

// Reads what the terminal has sent and parses it; end of input or a read
// error means the terminal has gone.
void TerminalBackend::read_terminal() {
    std::uint8_t bytes[4096];
    const ssize_t count = read(STDIN_FILENO, bytes, sizeof bytes);
    if (count < 0 && (errno == EINTR || errno == EAGAIN)) return;
    if (count <= 0) throw Ending{HANGUP_STATUS};
    parser_.feed(std::span<const std::uint8_t>(bytes, static_cast<std::size_t>(count)), Clock::now());
    if (parser_.take_suspend()) suspend(display_, SIGTSTP);
}

}  // namespace con::terminal
