// File output on the system: written byte by byte straight to the system, so
// that a failure shows at the write that meets it.
#include "posix_files.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <utility>

namespace con {
namespace {

using Clock = std::chrono::steady_clock;

// How long a file or device may take no byte before its write fails: a pipe
// whose reader has stopped, a line held by flow control.
constexpr std::chrono::milliseconds WRITE_WAIT{3000};

// The poll timeout until `deadline`, rounded up so that the wait never ends
// just before it.
int timeout_until(Clock::time_point deadline) {
    const Clock::duration left = deadline - Clock::now();
    if (left <= Clock::duration::zero()) return 0;
    return static_cast<int>(std::chrono::ceil<std::chrono::milliseconds>(left).count());
}

}  // namespace

bool poll_to_write(int fd, int timeout_ms) {
    pollfd out{fd, POLLOUT, 0};
    return poll(&out, 1, timeout_ms) >= 0 || errno == EINTR;
}

PosixFiles::PosixFiles(WriteWait wait) : wait_(std::move(wait)) {}

PosixFiles::~PosixFiles() {
    if (file_.is_open()) file_.close();
}

// Opened and kept without waiting, so that a pipe with no reader or a line
// with no carrier fails at once instead of hanging the screen; a write that
// must wait waits through the back end's wait, within WRITE_WAIT.
OutputFile* PosixFiles::open(const char* name) {
    if (file_.is_open()) return nullptr;
    int fd;
    do fd = ::open(name, O_WRONLY | O_CREAT | O_TRUNC | O_NOCTTY | O_CLOEXEC | O_NONBLOCK, 0666);
    while (fd < 0 && errno == EINTR);
    if (fd < 0) return nullptr;
    file_.take(fd);
    return &file_;
}

void PosixFiles::File::take(int fd) {
    fd_ = fd;
    terminal_ = ::isatty(fd) != 0;
}

bool PosixFiles::File::put(std::uint8_t byte) {
    Clock::time_point deadline{};
    for (;;) {
        const ssize_t n = ::write(fd_, &byte, 1);
        if (n == 1) return true;
        if (n < 0 && errno == EINTR) continue;
        if (n >= 0 || errno != EAGAIN) return false;
        if (deadline == Clock::time_point{}) deadline = Clock::now() + WRITE_WAIT;
        else if (Clock::now() >= deadline) return false;
        if (!wait_(fd_, timeout_until(deadline))) return false;
    }
}

// A regular file is synced first: a disk that fills up only when the
// system writes its cache out reports it here rather than never.
bool PosixFiles::File::close() {
    const int fd = std::exchange(fd_, -1);
    struct stat st;
    bool ok = true;
    if (::fstat(fd, &st) == 0 && S_ISREG(st.st_mode)) ok = ::fsync(fd) == 0;
    // A failed close can still release the descriptor; it is never retried.
    if (::close(fd) != 0 && errno != EINTR) ok = false;
    return ok;
}

}  // namespace con
