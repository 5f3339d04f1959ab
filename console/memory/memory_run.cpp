// A whole run on the in-memory console.
#include "memory_run.h"

#include <string>

#include "memory_backend.h"
#include "memory_files.h"

namespace con {
namespace {

// Detaches the console on every way out of a run.
struct Attached {
    Attached(Backend* backend, FileService* files) { attach(backend, files); }
    ~Attached() { detach(); }
    Attached(const Attached&) = delete;
    Attached& operator=(const Attached&) = delete;
};

}  // namespace

std::optional<Screen> run_keys(void (*program)(), std::string_view keys, std::string_view quit_keys) {
    MemoryBackend backend;
    MemoryFiles files;
    backend.type(std::string(keys));
    std::optional<Screen> taken;
    backend.on_wait = [&] {
        if (taken || !backend.script_done()) return;
        taken = screen();
        backend.type(std::string(quit_keys));
    };
    const Attached attached(&backend, &files);
    program();
    return taken;
}

}  // namespace con
