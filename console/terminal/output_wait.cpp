// The terminal back end's wait for a file the console writes to take more
// bytes; signals are served while waiting.
#include <poll.h>

#include <cerrno>
#include <chrono>

#include "job_control.h"
#include "signals.h"
#include "terminal_backend.h"

namespace con::terminal {

// A served signal (a resize, a continue) redraws the screen and the wait
// goes on to its deadline; an ending signal unwinds out of it.
bool TerminalBackend::wait_to_write(int fd, int timeout_ms) {
    const KeyParser::Time deadline = Clock::now() + std::chrono::milliseconds(timeout_ms);
    for (;;) {
        const KeyParser::Time now = Clock::now();
        if (now >= deadline) return false;
        pollfd fds[2] = {{fd, POLLOUT, 0}, {signal_fd(), POLLIN, 0}};
        if (poll_serving(fds, 2, timeout_until(deadline, now)) < 0) {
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
