// File output on the system: written byte by byte straight to the system, so
// that a failure shows at the write that meets it.
#include "posix_files.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <climits>
#include <cstdlib>
#include <string>
#include <utility>

namespace con {
namespace {

using Clock = std::chrono::steady_clock;

// How long a file or device may take no byte before its write fails: a pipe
// whose reader has stopped, a line held by flow control.
constexpr std::chrono::milliseconds WRITE_WAIT{3000};

// Opened and kept without waiting, so that a pipe with no reader or a line
// with no carrier fails at once instead of hanging the screen.
constexpr int WRITE_FLAGS = O_WRONLY | O_NOCTTY | O_CLOEXEC | O_NONBLOCK;

// The poll timeout until `deadline`, rounded up so that the wait never ends
// just before it.
int timeout_until(Clock::time_point deadline) {
    const Clock::duration left = deadline - Clock::now();
    if (left <= Clock::duration::zero()) return 0;
    return static_cast<int>(std::chrono::ceil<std::chrono::milliseconds>(left).count());
}

int open_retrying(const char* name, int flags, mode_t mode = 0) {
    int fd;
    do fd = ::open(name, flags, mode);
    while (fd < 0 && errno == EINTR);
    return fd;
}

// The folder part of path, with its slash; empty for a name in the working folder.
std::string folder_of(const std::string& path) {
    const std::string::size_type slash = path.rfind('/');
    return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

// The mode a file created now gets: 0666 less the process's umask.
mode_t new_file_mode() {
    const mode_t mask = ::umask(022);
    ::umask(mask);
    return 0666 & ~mask;
}

// The file a capture replaces, and what the new file takes from it.
struct Replaced {
    std::string target;  // the path renamed over
    bool exists = false;
    mode_t mode = 0;
    uid_t owner = 0;
    gid_t group = 0;
};

// Whether a capture to `name` replaces a file: a regular file with no other
// name (through any symbolic links), or a name not there yet. Anything else
// is written directly.
bool replaced_file(const char* name, Replaced& replaced) {
    struct stat st;
    if (::stat(name, &st) != 0) {
        if (errno != ENOENT || ::lstat(name, &st) == 0) return false;  // a link to nothing is followed as it is
        replaced.target = name;
        replaced.mode = new_file_mode();
        return true;
    }
    if (!S_ISREG(st.st_mode) || st.st_nlink != 1) return false;
    char resolved[PATH_MAX];
    if (::realpath(name, resolved) == nullptr) return false;
    replaced = {resolved, true, static_cast<mode_t>(st.st_mode & 07777), st.st_uid, st.st_gid};
    return true;
}

// Makes the new file that is to replace `replaced`; -1 when the folder takes none.
int make_new_file(const Replaced& replaced, std::string& temp) {
    temp = folder_of(replaced.target) + ".nuldev-capture-XXXXXX";
    const int fd = ::mkstemp(temp.data());  // mkostemp is not in POSIX 2008
    if (fd < 0) return -1;
    ::fcntl(fd, F_SETFD, FD_CLOEXEC);
    if (replaced.exists && ::fchown(fd, replaced.owner, replaced.group) != 0) {
        // Only root may give a file away; a user's new file is theirs anyway.
    }
    ::fchmod(fd, replaced.mode);
    return fd;
}

}  // namespace

bool poll_to_write(int fd, int timeout_ms) {
    pollfd out{fd, POLLOUT, 0};
    return poll(&out, 1, timeout_ms) >= 0 || errno == EINTR;
}

PosixFiles::PosixFiles(WriteWait wait) : wait_(std::move(wait)) {}

PosixFiles::~PosixFiles() {
    if (file_.is_open()) file_.abandon();
}

// A file that cannot be opened for writing is refused before anything is
// made; where no new file can be made beside it (a folder the user may not
// write), an existing file is written directly.
OutputFile* PosixFiles::open(const char* name) {
    if (file_.is_open()) return nullptr;
    Replaced replaced;
    if (replaced_file(name, replaced)) {
        if (replaced.exists) {
            const int check = open_retrying(name, WRITE_FLAGS);
            if (check < 0) return nullptr;
            ::close(check);
        }
        std::string temp;
        const int fd = make_new_file(replaced, temp);
        if (fd >= 0) {
            file_.take(fd, std::move(temp), std::move(replaced.target));
            return &file_;
        }
    }
    const int fd = open_retrying(name, WRITE_FLAGS | O_CREAT | O_TRUNC, 0666);
    if (fd < 0) return nullptr;
    file_.take(fd);
    return &file_;
}

void PosixFiles::File::take(int fd) {
    fd_ = fd;
    terminal_ = ::isatty(fd) != 0;
    failed_ = false;
    temp_.clear();
    target_.clear();
}

void PosixFiles::File::take(int fd, std::string temp, std::string target) {
    take(fd);
    temp_ = std::move(temp);
    target_ = std::move(target);
}

// A write that must wait waits through the back end's wait, within WRITE_WAIT.
bool PosixFiles::File::put(std::uint8_t byte) {
    Clock::time_point deadline{};
    for (;;) {
        const ssize_t n = ::write(fd_, &byte, 1);
        if (n == 1) return true;
        if (n < 0 && errno == EINTR) continue;
        if (n < 0 && errno == EAGAIN) {
            const Clock::time_point now = Clock::now();
            if (deadline == Clock::time_point{}) deadline = now + WRITE_WAIT;
            if (now < deadline && wait_(fd_, timeout_until(deadline))) continue;
        }
        failed_ = true;
        return false;
    }
}

// A regular file is synced first: a disk that fills up only when the
// system writes its cache out reports it here rather than never. The new
// file takes the old one's place only after all of that succeeded.
bool PosixFiles::File::close() {
    const int fd = std::exchange(fd_, -1);
    struct stat st;
    bool ok = !failed_;
    if (::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && ::fsync(fd) != 0) ok = false;
    // A failed close can still release the descriptor; it is never retried.
    if (::close(fd) != 0 && errno != EINTR) ok = false;
    if (temp_.empty()) return ok;
    if (ok && ::rename(temp_.c_str(), target_.c_str()) == 0) return true;
    ::unlink(temp_.c_str());
    return false;
}

void PosixFiles::File::abandon() {
    ::close(std::exchange(fd_, -1));
    if (!temp_.empty()) ::unlink(temp_.c_str());
}

}  // namespace con
