// Numbers as text, the same digits on every platform: from std::to_chars,
// which works from the exact binary value, or from a scaling whose rounding
// is checked to be the exact one; the layout of the digits is done here.
#include "formats.h"

#include <array>
#include <bit>
#include <charconv>
#include <cstdint>
#include <cmath>
#include <cstdlib>
#include <cstring>

namespace cli {
namespace {

constexpr int SIGNIFICANT = 10;

// The value's decimal digits rounded to SIGNIFICANT, trailing zeros dropped,
// and the power of ten of the first digit: value = 0.d1d2... x 10^point.
struct Digits {
    bool negative = false;
    char digits[20] = {};
    int count = 0;
    int point = 0;
};

// Reads to_chars' scientific text (-d.ddde+XX) into d.
void read_scientific(const char* text, const char* end, Digits& d) {
    const char* p = text;
    d.negative = *p == '-';
    if (d.negative) ++p;
    int count = 0;  // kept out of d while it grows: d.digits' stores could change it
    for (; p < end && *p != 'e'; ++p)
        if (*p != '.') d.digits[count++] = *p;
    d.count = count;
    int exponent = 0;
    if (p < end) std::from_chars(p + (p[1] == '+' ? 2 : 1), end, exponent);
    d.point = exponent + 1;
}

// The exact powers of ten a double holds.
constexpr double POWERS[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,  1e8,  1e9,  1e10, 1e11,
                             1e12, 1e13, 1e14, 1e15, 1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};
constexpr long long TEN_DIGITS_LOW = 1000000000LL, TEN_DIGITS_HIGH = 10000000000LL;

// "00" to "99", two characters each.
constexpr std::array<char, 200> PAIRS = [] {
    std::array<char, 200> pairs{};
    for (std::size_t i = 0; i < 100; ++i) {
        pairs[2 * i] = static_cast<char>('0' + i / 10);
        pairs[2 * i + 1] = static_cast<char>('0' + i % 10);
    }
    return pairs;
}();

// Five decimal digits of x (below 100000), zeros in front.
void five_digits(std::uint32_t x, char* out) {
    out[0] = static_cast<char>('0' + x / 10000);
    x %= 10000;
    std::memcpy(out + 1, &PAIRS[2 * std::size_t{x / 100}], 2);
    std::memcpy(out + 3, &PAIRS[2 * std::size_t{x % 100}], 2);
}

// The 10 digits by scaling: value x 10^(9 - e) rounded to a whole number,
// which is the correct rounding unless the scaled value lies within its own
// rounding error of a half; false then, or when 10^(9 - e) is not exact.
bool scaled_digits(double magnitude, Digits& d) {
    // The power of ten from the power of two, floor(two x log10 2), at most
    // one short; mended where the powers are exact, and by the loop.
    const int two = static_cast<int>((std::bit_cast<std::uint64_t>(magnitude) >> 52) & 0x7ff) - 1023;
    int e = (two * 78913) >> 18;
    if (e + 1 >= 0 && e + 1 <= 22 && magnitude >= POWERS[e + 1]) ++e;
    for (int tries = 0; tries < 3; ++tries) {
        const int k = SIGNIFICANT - 1 - e;
        if (k < -22 || k > 22) return false;
        const double scaled = k >= 0 ? magnitude * POWERS[k] : magnitude / POWERS[-k];
        // Positive and below 10^11 here, so truncation is the floor.
        const auto whole = static_cast<long long>(scaled);
        const double fraction = scaled - static_cast<double>(whole);
        if (std::fabs(fraction - 0.5) < 1e-4) return false;
        const long long m = whole + (fraction > 0.5 ? 1 : 0);
        if (m >= TEN_DIGITS_HIGH && scaled >= TEN_DIGITS_HIGH) {
            ++e;  // log10 fell short
            continue;
        }
        if (m < TEN_DIGITS_LOW) {
            --e;
            continue;
        }
        if (m == TEN_DIGITS_HIGH) {  // 9.999999999|5 rounded up: one digit more
            d.digits[0] = '1';
            d.count = 1;
            d.point = e + 2;
            return true;
        }
        five_digits(static_cast<std::uint32_t>(m / 100000), d.digits);
        five_digits(static_cast<std::uint32_t>(m % 100000), d.digits + 5);
        d.count = SIGNIFICANT;
        d.point = e + 1;
        return true;
    }
    return false;
}

Digits significant(double value) {
    Digits d;
    d.negative = value < 0;
    if (!scaled_digits(std::fabs(value), d)) {
        char text[40];
        const auto exact =
            std::to_chars(text, text + sizeof text, value, std::chars_format::scientific, SIGNIFICANT - 1);
        read_scientific(text, exact.ptr, d);
    }
    while (d.count > 1 && d.digits[d.count - 1] == '0') --d.count;
    return d;
}

// The digits with the point in its place, padded with zeros as needed, at
// most 24 characters (the point below 16 and above -7), in one append.
void append_plain(std::string& out, const Digits& d) {
    char text[32];
    char* p = text;
    if (d.negative) *p++ = '-';
    const auto copy = [&p](const char* from, int count) {
        for (int i = 0; i < count; ++i) *p++ = from[i];
    };
    const auto zeros = [&p](int count) {
        for (int i = 0; i < count; ++i) *p++ = '0';
    };
    if (d.point <= 0) {
        *p++ = '0';
        *p++ = '.';
        zeros(-d.point);
        copy(d.digits, d.count);
    } else if (d.count <= d.point) {
        copy(d.digits, d.count);
        zeros(d.point - d.count);
    } else {
        copy(d.digits, d.point);
        *p++ = '.';
        copy(d.digits + d.point, d.count - d.point);
    }
    out.append(text, static_cast<std::size_t>(p - text));
}

}  // namespace

void append_number(std::string& out, double value) {
    if (value == 0.0) {
        out += '0';
        return;
    }
    if (!std::isfinite(value)) {
        out += value > 0 ? "inf" : value < 0 ? "-inf" : "nan";
        return;
    }
    const Digits d = significant(value);
    if (d.point > -7 && d.point <= 16) {
        append_plain(out, d);
        return;
    }
    if (d.negative) out += '-';
    out += d.digits[0];
    if (d.count > 1) {
        out += '.';
        out.append(d.digits + 1, static_cast<std::size_t>(d.count - 1));
    }
    const int exponent = d.point - 1;
    const int magnitude = exponent < 0 ? -exponent : exponent;
    out += exponent < 0 ? "e-" : "e+";
    if (magnitude < 10) out += '0';
    out += std::to_string(magnitude);
}

std::string number(double value) {
    std::string out;
    append_number(out, value);
    return out;
}

std::string fixed(double value, int decimals) {
    if (std::isinf(value)) return value > 0 ? "inf" : "-inf";
    if (std::isnan(value)) return "nan";
    char text[400];
    const auto result = std::to_chars(text, text + sizeof text, value, std::chars_format::fixed, decimals);
    std::string s(text, result.ptr);
    if (s[0] == '-' && s.find_first_not_of("-0.") == std::string::npos) s.erase(0, 1);
    return s;
}

std::string right(const std::string& text, std::size_t width) {
    return text.size() >= width ? text : std::string(width - text.size(), ' ') + text;
}

}  // namespace cli
