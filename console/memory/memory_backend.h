// The in-memory back end: keys come from a script the test gives, bells are
// counted, nothing is drawn. Each chunk of the script is what the user types
// while the program waits once: a single key, or a burst typed ahead.
#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <stdexcept>
#include <string>

#include "backend.h"

namespace con {

// Thrown from a wait for a key when the script has nothing left.
struct OutOfKeys : std::runtime_error {
    OutOfKeys() : std::runtime_error("the key script is used up") {}
};

class MemoryBackend : public Backend {
public:
    // Each byte of keys is typed separately, one per wait.
    void type(const std::string& keys);
    // All of keys arrive together at the next wait.
    void paste(const std::string& keys);
    // An extended key: 0, then code, typed as one key.
    void extended(int code);

    int bells() const { return bells_; }
    int waits() const { return waits_; }
    unsigned paused_ms() const { return paused_ms_; }
    bool script_done() const { return chunks_.empty(); }
    // How many times the terminal was said to be written over.
    int overwrites() const { return overwrites_; }

    // Called at every wait for a key, before the next chunk is delivered;
    // waits() then counts this wait too.
    std::function<void()> on_wait;

    // Called at every pause, after it is counted.
    std::function<void()> on_pause;

    int read_keys(std::uint8_t* out, int room, int timeout_ms) override;
    void bell() override { ++bells_; }
    void pause(unsigned ms) override {
        paused_ms_ += ms;
        if (on_pause) on_pause();
    }
    // A plain wait: there are no signals to serve.
    bool wait_to_write(int fd, int timeout_ms) override;
    void screen_overwritten() override { ++overwrites_; }

private:
    std::deque<std::string> chunks_;
    std::string pending_;  // what is left of the chunk being delivered
    int bells_ = 0;
    int waits_ = 0;
    unsigned paused_ms_ = 0;
    int overwrites_ = 0;
};

}  // namespace con
