// Conversions by the console's own rules rather than the C library's: a
// letter to its capital, and decimal text to numbers (no hexadecimal, INF and
// NAN only in capitals after a sign, no dependence on the locale).
#include <charconv>
#include <cstdint>
#include <limits>

#include "console.h"
#include "internal.h"

namespace con {
namespace {

bool is_space(char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }
bool is_digit(char c) { return c >= '0' && c <= '9'; }

const char* skip_space(const char* p) {
    while (is_space(*p)) ++p;
    return p;
}

// Digits of the mantissa, with at most one point; gives the end, and counts
// the digits seen.
const char* scan_mantissa(const char* p, int& digits) {
    digits = 0;
    while (is_digit(*p)) ++p, ++digits;
    if (*p == '.') {
        ++p;
        while (is_digit(*p)) ++p, ++digits;
    }
    return p;
}

// An exponent part, if one is complete here; gives its end or p.
const char* scan_exponent(const char* p) {
    if (*p != 'e' && *p != 'E') return p;
    const char* q = p + 1;
    if (*q == '+' || *q == '-') ++q;
    if (!is_digit(*q)) return p;
    while (is_digit(*q)) ++q;
    return q;
}

bool starts_with(const char* p, const char* word) {
    for (; *word != '\0'; ++p, ++word)
        if (*p != *word) return false;
    return true;
}

// Whether only blanks follow p.
bool only_blanks(const char* p) {
    while (*p == ' ') ++p;
    return *p == '\0';
}

// An optional sign; gives what follows it.
const char* skip_sign(const char* p) { return *p == '+' || *p == '-' ? p + 1 : p; }

}  // namespace

int toupper(int c) { return c >= 'a' && c <= 'z' ? c - 'a' + 'A' : c; }

bool is_decimal(const char* text) {
    int digits = 0;
    const char* end = scan_mantissa(skip_sign(text), digits);
    return digits > 0 && only_blanks(scan_exponent(end));
}

bool is_whole(const char* text) {
    const char* p = skip_sign(text);
    if (!is_digit(*p)) return false;
    while (is_digit(*p)) ++p;
    return only_blanks(p);
}

double atof(const char* text) {
    const char* p = skip_space(text);
    const bool has_sign = *p == '+' || *p == '-';
    const double sign = *p == '-' ? -1.0 : 1.0;
    if (has_sign) ++p;
    if (has_sign && starts_with(p, "INF")) return sign * std::numeric_limits<double>::infinity();
    if (has_sign && starts_with(p, "NAN")) return std::numeric_limits<double>::quiet_NaN();
    int digits = 0;
    const char* end = scan_mantissa(p, digits);
    if (digits == 0) return 0.0;
    end = scan_exponent(end);
#if defined(__cpp_lib_to_chars) && __cpp_lib_to_chars >= 201611L
    double value = 0.0;
    const auto error = std::from_chars(p, end, value, std::chars_format::general).ec;
    // Too large or too small for a double: infinity, zero or the nearest
    // subnormal, which the standard library leaves to the caller.
    if (error == std::errc::result_out_of_range) value = detail::read_decimal(p, end);
#else
    // A standard library whose from_chars reads no floating point.
    const double value = detail::read_decimal(p, end);
#endif
    return sign * value;
}

long atol(const char* text) {
    const char* p = skip_space(text);
    const bool negative = *p == '-';
    if (*p == '+' || *p == '-') ++p;
    std::int64_t v = 0;
    const std::int64_t limit = negative ? -static_cast<std::int64_t>(INT32_MIN) : INT32_MAX;
    for (; is_digit(*p); ++p) v = v * 10 + (*p - '0') > limit ? limit : v * 10 + (*p - '0');
    return static_cast<long>(negative ? -v : v);
}

}  // namespace con
