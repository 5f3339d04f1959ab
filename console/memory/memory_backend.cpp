// The in-memory back end, of the tests and of the command line.
#include "memory_backend.h"

#include <algorithm>
#include <cstring>
#include <span>

namespace con {

void MemoryBackend::type(const std::string& keys) {
    for (char c : keys) chunks_.push_back({std::string(1, c), false});
}

void MemoryBackend::paste(const std::string& keys) { chunks_.push_back({keys, false}); }

void MemoryBackend::extended(int code) { chunks_.push_back({std::string{'\0', static_cast<char>(code)}, false}); }

void MemoryBackend::terminal_bytes(const std::string& bytes) { chunks_.push_back({bytes, true}); }

// Terminal bytes are parsed at the clock's time, which then moves on past
// the escape wait.
std::string MemoryBackend::keys_of(const Chunk& chunk) {
    if (!chunk.from_terminal) return chunk.bytes;
    parser_.feed(std::span(reinterpret_cast<const std::uint8_t*>(chunk.bytes.data()), chunk.bytes.size()), clock_);
    clock_ += KeyParser::ESCAPE_WAIT;
    parser_.expire(clock_);
    std::string keys;
    std::uint8_t bytes[64];
    while (const int n = parser_.move_keys(bytes, sizeof bytes)) keys.append(reinterpret_cast<char*>(bytes), n);
    return keys;
}

// Gives bytes of the current chunk; a blocking read with nothing left of it
// is one wait, which takes the next chunk of the script.
int MemoryBackend::read_keys(std::uint8_t* out, int room, int timeout_ms) {
    if (pending_.empty() && timeout_ms != 0) {
        ++waits_;
        if (on_wait) on_wait();
        if (chunks_.empty()) throw OutOfKeys();
        pending_ = keys_of(chunks_.front());
        chunks_.pop_front();
    }
    // Whole keys only: a 0 and the code after it stay together.
    std::size_t n = 0;
    while (n < pending_.size()) {
        const std::size_t length = pending_[n] == '\0' ? 2 : 1;
        if (n + length > static_cast<std::size_t>(room)) break;
        n += length;
    }
    n = std::min(n, pending_.size());
    std::memcpy(out, pending_.data(), n);
    pending_.erase(0, n);
    return static_cast<int>(n);
}

}  // namespace con
