// Numbers as text. Both forms start from std::to_chars, which rounds the
// exact binary value correctly and alike on every platform; the layout of
// the digits is done here.
#include "formats.h"

#include <charconv>
#include <cmath>

namespace cli {
namespace {

constexpr int SIGNIFICANT = 10;

// The value's decimal digits rounded to SIGNIFICANT, trailing zeros dropped,
// and the power of ten of the first digit: value = 0.d1d2... x 10^(point).
struct Digits {
    bool negative = false;
    std::string digits;
    int point = 0;
};

Digits significant(double value) {
    char text[40];
    // d.ddddddddde+XX
    const auto result = std::to_chars(text, text + sizeof text, value, std::chars_format::scientific, SIGNIFICANT - 1);
    const std::string s(text, result.ptr);
    Digits d;
    std::size_t i = 0;
    if (s[i] == '-') {
        d.negative = true;
        ++i;
    }
    const std::size_t e = s.find('e');
    for (; i < e; ++i)
        if (s[i] != '.') d.digits += s[i];
    int exponent = 0;
    std::from_chars(s.data() + e + (s[e + 1] == '+' ? 2 : 1), s.data() + s.size(), exponent);
    d.digits.erase(d.digits.find_last_not_of('0') + 1);
    d.point = exponent + 1;
    return d;
}

// The digits with the point in its place, padded with zeros as needed.
std::string in_plain_digits(const Digits& d) {
    const std::string sign = d.negative ? "-" : "";
    const int count = static_cast<int>(d.digits.size());
    if (d.point <= 0) return sign + "0." + std::string(static_cast<std::size_t>(-d.point), '0') + d.digits;
    if (count <= d.point) return sign + d.digits + std::string(static_cast<std::size_t>(d.point - count), '0');
    return sign + d.digits.substr(0, static_cast<std::size_t>(d.point)) + '.' +
           d.digits.substr(static_cast<std::size_t>(d.point));
}

}  // namespace

std::string number(double value) {
    if (value == 0.0) return "0";
    if (!std::isfinite(value)) return value > 0 ? "inf" : value < 0 ? "-inf" : "nan";
    const Digits d = significant(value);
    if (d.point > -7 && d.point <= 16) return in_plain_digits(d);
    std::string out = d.negative ? "-" : "";
    out += d.digits[0];
    if (d.digits.size() > 1) out += '.' + d.digits.substr(1);
    const int exponent = d.point - 1;
    const int magnitude = exponent < 0 ? -exponent : exponent;
    out += exponent < 0 ? "e-" : "e+";
    if (magnitude < 10) out += '0';
    return out + std::to_string(magnitude);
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

std::string plain(double value) {
    if (value == 0.0 || !std::isfinite(value)) return number(value);
    return in_plain_digits(significant(value));
}

}  // namespace cli
