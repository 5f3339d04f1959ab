// The in-memory back end of the tests.
#include "memory_backend.h"

#include <poll.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

namespace con {

void MemoryBackend::type(const std::string& keys) {
    for (char c : keys) chunks_.emplace_back(1, c);
}

void MemoryBackend::paste(const std::string& keys) { chunks_.push_back(keys); }

void MemoryBackend::extended(int code) {
    chunks_.push_back(std::string{'\0', static_cast<char>(code)});
}

// Gives bytes of the current chunk; a blocking read with nothing left of it
// is one wait, which takes the next chunk of the script.
int MemoryBackend::read_keys(std::uint8_t* out, int room, int timeout_ms) {
    if (pending_.empty() && timeout_ms != 0) {
        ++waits_;
        if (on_wait) on_wait();
        if (chunks_.empty()) throw OutOfKeys();
        pending_ = chunks_.front();
        chunks_.pop_front();
    }
    const int n = static_cast<int>(std::min<std::size_t>(pending_.size(), static_cast<std::size_t>(room)));
    std::memcpy(out, pending_.data(), static_cast<std::size_t>(n));
    pending_.erase(0, static_cast<std::size_t>(n));
    return n;
}

bool MemoryBackend::wait_to_write(int fd, int timeout_ms) {
    pollfd out{fd, POLLOUT, 0};
    int ready;
    do ready = poll(&out, 1, timeout_ms);
    while (ready < 0 && errno == EINTR);
    return ready > 0;
}

}  // namespace con
