// The formatter behind stream and direct output.
#include <cstdio>
#include <cstring>

#include "internal.h"

namespace con::detail {
namespace {

// Limits that keep every number inside the conversion buffer.
constexpr int MAX_WIDTH = 300;
constexpr int MAX_PRECISION = 100;

// One conversion as a format writes it: %, flags, width, precision, letter.
struct Directive {
    char flags[6];  // any of "-+ #0", NUL-ended
    int width;      // -1: none
    int precision;  // -1: none
    char conversion;
};

bool is_flag(char c) { return c == '-' || c == '+' || c == ' ' || c == '#' || c == '0'; }
bool is_digit(char c) { return c >= '0' && c <= '9'; }

int clamp(int v, int hi) { return v > hi ? hi : v; }

void add_flag(Directive& directive, char flag) {
    const std::size_t n = std::strlen(directive.flags);
    if (std::strchr(directive.flags, flag) == nullptr && n + 1 < sizeof directive.flags) {
        directive.flags[n] = flag;
        directive.flags[n + 1] = '\0';
    }
}

int read_number(const char*& p) {
    int v = 0;
    while (is_digit(*p)) v = clamp(v * 10 + (*p++ - '0'), 100000);
    return v;
}

// The values still to be taken; wrapped so that it passes by reference
// whatever type va_list is.
struct Args {
    std::va_list ap;
};

// Reads a directive after its "%"; false when none is there. A negative "*"
// width means left-justified; a negative "*" precision means none.
bool parse_directive(const char*& p, Directive& directive, Args& args) {
    directive = Directive{{0}, -1, -1, 0};
    while (is_flag(*p)) add_flag(directive, *p++);
    if (*p == '*') {
        ++p;
        int w = va_arg(args.ap, int);
        if (w < 0) {
            add_flag(directive, '-');
            w = -w;
        }
        directive.width = w;
    } else if (is_digit(*p)) {
        directive.width = read_number(p);
    }
    if (*p == '.') {
        ++p;
        if (*p == '*') {
            ++p;
            const int pr = va_arg(args.ap, int);
            directive.precision = pr < 0 ? -1 : pr;
        } else {
            directive.precision = read_number(p);
        }
    }
    if (*p == 'd' || *p == 'c' || *p == 's' || *p == 'f') {
        directive.conversion = *p++;
        return true;
    }
    return false;
}

struct Writer {
    void (*put)(unsigned char);
    int count;
    void byte(unsigned char c) {
        put(c);
        ++count;
    }
    void bytes(const char* s, std::size_t n) {
        for (std::size_t i = 0; i < n; ++i) byte(static_cast<unsigned char>(s[i]));
    }
    void pad(int n) {
        for (int i = 0; i < n; ++i) byte(' ');
    }
};

// Writes text of length n within the directive's width, on the side its flags say.
void justified(Writer& w, const Directive& directive, const char* text, std::size_t n) {
    const int fill = directive.width > static_cast<int>(n) ? directive.width - static_cast<int>(n) : 0;
    const bool left = std::strchr(directive.flags, '-') != nullptr;
    if (!left) w.pad(fill);
    w.bytes(text, n);
    if (left) w.pad(fill);
}

// Numbers go through the C library with a format built here from the parsed
// directive alone, never from the caller's text.
template <typename T>
void number(Writer& w, const Directive& directive, T value) {
    char flags[sizeof directive.flags] = {0};
    std::size_t n_flags = 0;
    for (const char* f = directive.flags; *f != '\0'; ++f)
        if (!(*f == '#' && directive.conversion == 'd')) flags[n_flags++] = *f;  // "%#d" means nothing
    char fmt[16];
    char out[512];
    (void)std::snprintf(fmt, sizeof fmt, "%%%s*.*%c", flags, directive.conversion);
    const int width = clamp(directive.width < 0 ? 0 : directive.width, MAX_WIDTH);
    const int precision = directive.precision < 0 ? (directive.conversion == 'f' ? 6 : -1) : clamp(directive.precision, MAX_PRECISION);
    int n = std::snprintf(out, sizeof out, fmt, width, precision, value);
    if (n < 0) n = 0;
    if (n >= static_cast<int>(sizeof out)) n = sizeof out - 1;
    w.bytes(out, static_cast<std::size_t>(n));
    if (directive.width > MAX_WIDTH) w.pad(directive.width - MAX_WIDTH);
}

void convert(Writer& w, const Directive& directive, Args& args) {
    switch (directive.conversion) {
        case 'd': number(w, directive, va_arg(args.ap, int)); break;
        case 'f': number(w, directive, va_arg(args.ap, double)); break;
        case 'c': {
            const char c = static_cast<char>(va_arg(args.ap, int));
            justified(w, directive, &c, 1);
            break;
        }
        case 's': {
            const char* s = va_arg(args.ap, const char*);
            if (s == nullptr) s = "(null)";
            std::size_t n = 0;
            while (s[n] != '\0' && (directive.precision < 0 || n < static_cast<std::size_t>(directive.precision))) ++n;
            justified(w, directive, s, n);
            break;
        }
    }
}

}  // namespace

int vformat(void (*put)(unsigned char), const char* format, std::va_list args) {
    Writer w{put, 0};
    Args ap;
    va_copy(ap.ap, args);
    for (const char* p = format; *p != '\0';) {
        if (*p != '%') {
            w.byte(static_cast<unsigned char>(*p++));
            continue;
        }
        const char* percent = p++;
        if (*p == '%') {
            w.byte('%');
            ++p;
            continue;
        }
        Directive directive;
        if (!parse_directive(p, directive, ap)) {
            w.bytes(percent, std::strlen(percent));
            break;
        }
        convert(w, directive, ap);
    }
    va_end(ap.ap);
    return w.count;
}

}  // namespace con::detail
