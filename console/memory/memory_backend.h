// The in-memory back end, of the tests and of the command line: keys come
// from a script, bells are counted, nothing is drawn. Each chunk of the
// script is what the user types while the program waits once: a single key,
// or a burst typed ahead; either PC key bytes, or the bytes a terminal sends,
// read through the key parser.
#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <stdexcept>
#include <string>

#include "backend.h"
#include "key_parser.h"

namespace con {

// Thrown from a wait for a key when the script has nothing left: how a test
// stops the program where its script ends.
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
    // Bytes a terminal sends at once, arriving together at the next wait and
    // read through the key parser as the terminal back end reads them: Esc
    // and a letter in one chunk are one Alt key. Nothing more comes within
    // the escape wait, so a lone Esc is the Esc key and a sequence cut short
    // is dropped.
    void terminal_bytes(const std::string& bytes);
    // Whether terminal_bytes come from a UTF-8 terminal (they do at first).
    void terminal_utf8(bool utf8) { parser_ = KeyParser(utf8); }
    // Keys typed while the program waits for none (during a pause): a read
    // that does not wait finds them.
    void typed_meanwhile(const std::string& keys) { pending_ += keys; }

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
    void screen_overwritten() override { ++overwrites_; }

private:
    struct Chunk {
        std::string bytes;
        bool from_terminal;  // terminal bytes for the parser, not PC key bytes
    };
    // The PC key bytes of a chunk.
    std::string keys_of(const Chunk& chunk);

    std::deque<Chunk> chunks_;
    KeyParser parser_{true};
    KeyParser::Time clock_{};  // the time the parser is told
    std::string pending_;  // what is left of the chunk being delivered
    int bells_ = 0;
    int waits_ = 0;
    unsigned paused_ms_ = 0;
    int overwrites_ = 0;
};

}  // namespace con
