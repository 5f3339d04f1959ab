// libFuzzer entry: runs the whole program on the in-memory console and file
// service, feeding it the terminal bytes a fuzz input decodes to through the
// key parser, one step at each wait for a key, and checking the screen's
// invariants at every wait. When the input is used up it leaves whatever it
// is in and quits; the program must then end.
#include <cstdint>
#include <string>

#include "key_stream.h"
#include "memory_backend.h"
#include "memory_files.h"
#include "nuldev.h"
#include "screen_checks.h"

namespace {

// Keys enough to leave any prompt or the help viewer and confirm the quit.
constexpr int MAX_QUIT_KEYS = 6;

using Kind = con::MemoryFiles::Kind;

// Save Scrn's files, in memory: the two devices the key stream names, a
// name in a folder (there are none) or a folder itself cannot be opened, and
// any other name is a file.
Kind kind_of(const std::string& name) {
    if (name == "/dev/full") return Kind::full_device;
    if (name == "/dev/null") return Kind::null_device;
    if (name.find('/') != std::string::npos || name == "." || name == "..") return Kind::unusable;
    return Kind::file;
}

// Every chunk goes through the key parser, as a UTF-8 terminal's bytes.
void feed(con::MemoryBackend& keys, const fuzz::Step& step) {
    for (const std::string& chunk : step.chunks) keys.terminal_bytes(chunk);
}

// The key that moves the program one step nearer to its end.
const char* quit_key(fuzz::Wait wait) {
    switch (wait) {
        case fuzz::Wait::select: return "q";
        case fuzz::Wait::quit: return "y";
        default: return "\x1b";  // leaves an entry, a name or the help viewer
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    con::MemoryBackend keys;
    con::MemoryFiles files;
    files.kind_of = kind_of;
    con::attach(&keys, &files);
    init_working_values();
    fuzz::KeyStream stream(data, size);
    fuzz::ScreenChecks checks(files);
    int quit_keys = 0;
    keys.on_wait = [&] {
        const fuzz::Wait wait = checks.at_wait();
        if (!keys.script_done()) return;
        if (!stream.done()) {
            const fuzz::Step step = stream.next(wait == fuzz::Wait::name);
            if (step.may_save || wait == fuzz::Wait::name) checks.expect_capture(step.full_device);
            feed(keys, step);
        } else if (quit_keys++ < MAX_QUIT_KEYS) {
            keys.terminal_bytes(quit_key(wait));
        }
    };
    try {
        nuldev();
    } catch (const con::OutOfKeys&) {
        fuzz::fail("the program did not end after the quit keys");
    }
    checks.after_quit();
    return 0;
}
