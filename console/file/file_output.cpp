// File output: one file open at a time, written byte by byte straight to the
// system, so that a failure shows at the write that meets it.
#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "console.h"

namespace con {

struct File {
    int fd;
};

namespace {

File slot{-1};  // the only file the program ever has open

}  // namespace

File* file_open(const char* name) {
    if (slot.fd >= 0) return nullptr;
    int fd;
    // Opened without waiting, so that a pipe with no reader or a line with
    // no carrier fails at once instead of hanging the screen; writes wait.
    do fd = ::open(name, O_WRONLY | O_CREAT | O_TRUNC | O_NOCTTY | O_CLOEXEC | O_NONBLOCK, 0666);
    while (fd < 0 && errno == EINTR);
    if (fd < 0) return nullptr;
    const int flags = ::fcntl(fd, F_GETFL);
    if (flags >= 0) ::fcntl(fd, F_SETFL, flags & ~O_NONBLOCK);
    slot.fd = fd;
    return &slot;
}

int file_putc(int byte, File* file) {
    const unsigned char b = static_cast<unsigned char>(byte);
    ssize_t n;
    do n = ::write(file->fd, &b, 1);
    while (n < 0 && errno == EINTR);
    return n == 1 ? b : -1;
}

// A regular file is synced first: a disk that fills up only when the
// system writes its cache out reports it here rather than never.
int file_close(File* file) {
    const int fd = file->fd;
    file->fd = -1;
    struct stat st;
    bool ok = true;
    if (::fstat(fd, &st) == 0 && S_ISREG(st.st_mode)) ok = ::fsync(fd) == 0;
    // A failed close can still release the descriptor; it is never retried.
    if (::close(fd) != 0 && errno != EINTR) ok = false;
    return ok ? 0 : -1;
}

}  // namespace con
