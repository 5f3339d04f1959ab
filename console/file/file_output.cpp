// File output: one file open at a time, written byte by byte straight to the
// system, so that a failure shows at the write that meets it.
#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "console.h"
#include "internal.h"

namespace con {

struct File {
    int fd;
    bool terminal;  // a terminal device: the capture is written over the screen
};

namespace {

// How long a file or device may take no byte before its write fails: a pipe
// whose reader has stopped, a line held by flow control.
constexpr int WRITE_WAIT_MS = 3000;

File slot{-1, false};  // the only file the program ever has open

}  // namespace

// Opened and kept without waiting, so that a pipe with no reader or a line
// with no carrier fails at once instead of hanging the screen; a write that
// must wait asks the back end to wait for it, within WRITE_WAIT_MS.
File* file_open(const char* name) {
    if (slot.fd >= 0) return nullptr;
    int fd;
    do fd = ::open(name, O_WRONLY | O_CREAT | O_TRUNC | O_NOCTTY | O_CLOEXEC | O_NONBLOCK, 0666);
    while (fd < 0 && errno == EINTR);
    if (fd < 0) return nullptr;
    slot.fd = fd;
    slot.terminal = ::isatty(fd) != 0;
    return &slot;
}

int file_putc(int byte, File* file) {
    const unsigned char b = static_cast<unsigned char>(byte);
    for (;;) {
        const ssize_t n = ::write(file->fd, &b, 1);
        if (n == 1) return b;
        if (n < 0 && errno == EINTR) continue;
        if (n < 0 && errno == EAGAIN && detail::backend().wait_to_write(file->fd, WRITE_WAIT_MS)) continue;
        return -1;
    }
}

// A regular file is synced first: a disk that fills up only when the
// system writes its cache out reports it here rather than never.
int file_close(File* file) {
    const int fd = file->fd;
    file->fd = -1;
    if (file->terminal) detail::backend().screen_overwritten();
    struct stat st;
    bool ok = true;
    if (::fstat(fd, &st) == 0 && S_ISREG(st.st_mode)) ok = ::fsync(fd) == 0;
    // A failed close can still release the descriptor; it is never retried.
    if (::close(fd) != 0 && errno != EINTR) ok = false;
    return ok ? 0 : -1;
}

}  // namespace con
