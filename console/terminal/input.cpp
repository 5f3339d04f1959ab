// The terminal back end's waits: for key bytes, for a pause's end, and for
// the rest of an escape sequence; signals are served while waiting.
#include <poll.h>
#include <unistd.h>

#include <cerrno>
#include <ctime>

#include "ending.h"
#include "job_control.h"
#include "signals.h"
#include "terminal_backend.h"

namespace con::terminal {
namespace {

// How long the rest of an escape sequence may take before a lone Esc counts
// as the Esc key.
constexpr int SEQUENCE_WAIT_MS = 25;

// Milliseconds on the monotonic clock.
long long now_ms() {
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return now.tv_sec * 1000LL + now.tv_nsec / 1000000;
}

}  // namespace

// Takes what the terminal has sent, waiting as Backend says; a partial escape
// sequence gets up to SEQUENCE_WAIT_MS more for its rest.
int TerminalBackend::read_keys(std::uint8_t* out, int room, int timeout_ms) {
    const bool blocking = timeout_ms != 0;
    if (blocking) draw();
    const long long deadline = now_ms() + (timeout_ms > 0 ? timeout_ms : 0);
    if (!blocking) wait_once(0, false);
    for (;;) {
        if (parser_.incomplete()) {
            const long long left = sequence_deadline_ - now_ms();
            if (left > 0) wait_once(static_cast<int>(left), blocking);
            else parser_.expire(keys_);
            continue;
        }
        if (!keys_.empty() || !blocking) break;
        int wait_ms = -1;
        if (timeout_ms > 0) {
            const long long left = deadline - now_ms();
            if (left <= 0) break;
            wait_ms = static_cast<int>(left);
        }
        wait_once(wait_ms, blocking);
    }
    return move_keys(keys_, out, room);
}

// Waits on the signal pipe only, so that key bytes stay queued in the
// terminal; a hang-up still shows on standard input.
void TerminalBackend::pause(unsigned ms) {
    draw();
    const long long deadline = now_ms() + ms;
    for (;;) {
        const long long left = deadline - now_ms();
        if (left <= 0) return;
        pollfd fds[2] = {{signal_fd(), POLLIN, 0}, {STDIN_FILENO, 0, 0}};
        if (poll_serving(fds, 2, static_cast<int>(left)) < 0) {
            if (errno == EINTR) continue;
            throw Ending{HANGUP_STATUS};
        }
        if (fds[0].revents & POLLIN) {
            serve_signals(display_);
            draw();
        }
        if (fds[1].revents & (POLLHUP | POLLERR | POLLNVAL)) throw Ending{HANGUP_STATUS};
    }
}

// Waits up to timeout_ms (-1: for ever) for key bytes or a signal, then takes
// what came: key bytes into the queue, signals served.
void TerminalBackend::wait_once(int timeout_ms, bool drawing) {
    pollfd fds[2] = {{STDIN_FILENO, POLLIN, 0}, {signal_fd(), POLLIN, 0}};
    if (poll_serving(fds, 2, timeout_ms) < 0) {
        if (errno == EINTR) return;  // the signal waits in the pipe
        throw Ending{HANGUP_STATUS};
    }
    if (fds[1].revents & POLLIN) {
        serve_signals(display_);
        if (drawing) draw();
    }
    if (fds[0].revents) read_terminal();
}

// Reads what the terminal has sent and parses it; end of input or a read
// error means the terminal has gone.
void TerminalBackend::read_terminal() {
    std::uint8_t bytes[4096];
    const ssize_t count = read(STDIN_FILENO, bytes, sizeof bytes);
    if (count < 0 && (errno == EINTR || errno == EAGAIN)) return;
    if (count <= 0) throw Ending{HANGUP_STATUS};
    parser_.feed(bytes, static_cast<std::size_t>(count), keys_);
    if (parser_.incomplete()) sequence_deadline_ = now_ms() + SEQUENCE_WAIT_MS;
    if (parser_.take_suspend()) suspend(display_);
}

}  // namespace con::terminal
