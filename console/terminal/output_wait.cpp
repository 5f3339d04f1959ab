// The terminal back end's wait for a file the console writes to take more
// bytes; signals are served while waiting.
#include <poll.h>

#include <cerrno>
#include <ctime>

#include "job_control.h"
#include "signals.h"
#include "terminal_backend.h"

namespace con::terminal {
namespace {

long long now_ms() {
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return now.tv_sec * 1000LL + now.tv_nsec / 1000000;
}

}  // namespace

// A served signal (a resize, a continue) redraws the screen and the wait
// goes on to its deadline; an ending signal unwinds out of it.
bool TerminalBackend::wait_to_write(int fd, int timeout_ms) {
    const long long deadline = now_ms() + timeout_ms;
    for (;;) {
        const long long left = deadline - now_ms();
        if (left <= 0) return false;
        pollfd fds[2] = {{fd, POLLOUT, 0}, {signal_fd(), POLLIN, 0}};
        if (poll_serving(fds, 2, static_cast<int>(left)) < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        if (fds[1].revents & POLLIN) {
            serve_signals(display_);
            draw();
        }
        // An error or hang-up shows at the next write.
        if (fds[0].revents) return true;
    }
}

}  // namespace con::terminal
