// File output: the console's calls, forwarded to the attached file service.
#include "internal.h"

namespace con {

File* file_open(const char* name) { return detail::files().open(name); }

int file_putc(int byte, File* file) {
    const auto b = static_cast<std::uint8_t>(byte);
    return file->put(b) ? b : -1;
}

// A capture to the screen the back end draws has written over its picture.
int file_close(File* file) {
    const bool on_screen = file->shows_on_screen();
    const bool ok = file->close();
    if (on_screen) detail::backend().screen_overwritten();
    return ok ? 0 : -1;
}

}  // namespace con
