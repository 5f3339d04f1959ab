// The terminal type's check and the bytes that undo a run, from terminfo.
// Kept apart because term.h's capability macros clash with ordinary names.
#include "terminfo.h"

#include <curses.h>
#include <term.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>

namespace con {
namespace {

// A string capability of the loaded entry, or null if it has none.
const char* capability(const char* name) {
    char* value = tigetstr(name);
    // terminfo marks a name that is not a string capability with (char*)-1.
    return value == reinterpret_cast<char*>(-1) ? nullptr : value;  // NOLINT(performance-no-int-to-ptr)
}

// Appends a capability to buffer without its padding ($<...>), as far as it fits.
void append_unpadded(const char* value, char* buffer, std::size_t size, std::size_t& length) {
    if (!value) return;
    for (const char* p = value; *p != '\0'; ++p) {
        if (p[0] == '$' && p[1] == '<') {
            const char* end = std::strchr(p, '>');
            if (end) {
                p = end;
                continue;
            }
        }
        if (length == size) return;
        buffer[length++] = *p;
    }
}

}  // namespace

bool look_up_terminal(const char* term, std::span<const char* const> undo, char* restore,
                      std::size_t restore_size, std::size_t& restore_length, char* reason,
                      std::size_t reason_size) {
    if (term == nullptr || *term == '\0') {
        std::snprintf(reason, reason_size, "TERM is not set; set it to your terminal's type, e.g. xterm-256color");
        return false;
    }
    if (std::strcmp(term, "dumb") == 0) {
        std::snprintf(reason, reason_size, "TERM is \"dumb\", a terminal that cannot place the cursor");
        return false;
    }
    int error = 0;
    if (setupterm(term, STDOUT_FILENO, &error) != OK) {
        std::snprintf(reason, reason_size, "the terminal type \"%s\" (TERM) is not known to terminfo", term);
        return false;
    }
    if (capability("cup") == nullptr) {
        std::snprintf(reason, reason_size, "the terminal type \"%s\" (TERM) cannot place the cursor", term);
        del_curterm(cur_term);
        return false;
    }
    restore_length = 0;
    for (const char* name : undo) append_unpadded(capability(name), restore, restore_size, restore_length);
    del_curterm(cur_term);
    return true;
}

}  // namespace con
