// libFuzzer entry: runs the whole program on the in-memory console, feeding
// it the terminal bytes a fuzz input decodes to through the key parser, one
// step at each wait for a key, and checking the screen's invariants at every
// wait. When the input is used up
// it leaves whatever it is in and quits; the program must then end.
#include <sys/stat.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "key_stream.h"
#include "memory_backend.h"
#include "nuldev.h"
#include "posix_files.h"
#include "screen_checks.h"

namespace {

// Keys enough to leave any prompt or the help viewer and confirm the quit.
constexpr int MAX_QUIT_KEYS = 6;

std::string capture_dir;

void remove_capture_dir() { ::rmdir(capture_dir.c_str()); }

bool is_char_device(const char* path) {
    struct stat st;
    return ::stat(path, &st) == 0 && S_ISCHR(st.st_mode);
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

// Works in a fresh folder of its own, where Save Scrn puts its captures.
extern "C" int LLVMFuzzerInitialize(int*, char***) {
    const char* tmp = std::getenv("TMPDIR");
    std::string pattern = std::string(tmp != nullptr && *tmp != '\0' ? tmp : "/tmp") + "/nuldev-fuzz-XXXXXX";
    if (::mkdtemp(pattern.data()) == nullptr || ::chdir(pattern.c_str()) != 0) {
        std::perror("nuldev fuzzer: no working folder");
        std::exit(1);
    }
    capture_dir = pattern;
    std::atexit(remove_capture_dir);
    fuzz::name_devices(is_char_device("/dev/full") && is_char_device("/dev/null"));
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    con::MemoryBackend keys;
    con::PosixFiles files;
    con::attach(&keys, &files);
    init_working_values();
    fuzz::KeyStream stream(data, size);
    fuzz::ScreenChecks checks(capture_dir);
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
