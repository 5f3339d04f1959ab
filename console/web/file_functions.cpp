// The console's file routines on the page's file service.
#include "console.h"
#include "web_files.h"

namespace con {
namespace web {
extern WebFiles* active_files;
}

struct File {
    web::WebFiles::File* file;
};

namespace {
File slot{nullptr};
}

File* file_open(const char* name) {
    slot.file = web::active_files->open(name);
    return slot.file != nullptr ? &slot : nullptr;
}

int file_putc(int byte, File* file) {
    const auto b = static_cast<std::uint8_t>(byte);
    return file->file->put(b) ? b : -1;
}

int file_close(File* file) { return file->file->close() ? 0 : -1; }

}  // namespace con
