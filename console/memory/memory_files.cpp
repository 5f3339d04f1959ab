// The in-memory file service.
#include "memory_files.h"

#include <utility>

namespace con {

OutputFile* MemoryFiles::open(const char* name) {
    if (file_.open) return nullptr;
    const Kind kind = kind_of ? kind_of(name) : Kind::file;
    if (kind == Kind::unusable) return nullptr;
    file_.open = true;
    file_.kind = kind;
    file_.name = name;
    file_.bytes.clear();
    file_.failed = false;
    return &file_;
}

bool MemoryFiles::File::put(std::uint8_t byte) {
    if (kind == Kind::full_device) failed = true;
    if (failed) return false;
    if (kind == Kind::file) bytes += static_cast<char>(byte);
    return true;
}

// A file takes the capture only once it was written whole.
bool MemoryFiles::File::close() {
    open = false;
    if (kind == Kind::file && !failed) owner_.files[name] = std::move(bytes);
    return true;
}

}  // namespace con
