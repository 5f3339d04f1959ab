// Decimal text to the nearest double, by exact integer arithmetic: the same
// result on every C library and in every locale, for standard libraries
// whose std::from_chars reads no floating point.
#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include "internal.h"

namespace con::detail {
namespace {

// An unsigned integer of any size: base 2^32 digits, least significant first,
// no zero digit at the top (zero is empty).
using Natural = std::vector<std::uint32_t>;

// Enough significant digits to tell any decimal from the point halfway
// between two doubles (the longest such point has 767); the digits after
// them only say whether the value is above what was kept.
constexpr std::size_t KEPT_DIGITS = 800;

// Beyond these powers of ten every value is infinity or rounds to zero.
constexpr std::int64_t MAX_POWER = 309;
constexpr std::int64_t MIN_POWER = -325;

bool is_digit(char c) { return c >= '0' && c <= '9'; }

// a = a * factor + addend.
void multiply_add(Natural& a, std::uint32_t factor, std::uint32_t addend) {
    std::uint64_t carry = addend;
    for (std::uint32_t& digit : a) {
        const std::uint64_t t = std::uint64_t{digit} * factor + carry;
        digit = static_cast<std::uint32_t>(t);
        carry = t >> 32;
    }
    if (carry != 0) a.push_back(static_cast<std::uint32_t>(carry));
}

// a = a * 10^n, n >= 0.
void multiply_power_of_ten(Natural& a, std::int64_t n) {
    constexpr std::uint32_t POWERS[] = {1, 10, 100, 1000, 10000, 100000, 1000000, 10000000, 100000000, 1000000000};
    for (; n >= 9; n -= 9) multiply_add(a, POWERS[9], 0);
    multiply_add(a, POWERS[n], 0);
}

// a * 2^bits, bits >= 0.
Natural shifted(const Natural& a, std::int64_t bits) {
    if (a.empty()) return a;
    Natural result(static_cast<std::size_t>(bits / 32), 0);
    const int rest = static_cast<int>(bits % 32);
    std::uint32_t carry = 0;
    for (const std::uint32_t digit : a) {
        result.push_back(rest == 0 ? digit : (digit << rest) | carry);
        carry = rest == 0 ? 0 : digit >> (32 - rest);
    }
    if (carry != 0) result.push_back(carry);
    return result;
}

std::int64_t bit_length(const Natural& a) {
    return a.empty() ? 0 : 32 * static_cast<std::int64_t>(a.size()) - std::countl_zero(a.back());
}

// Negative, zero or positive as a is less than, equal to or greater than b.
int compare(const Natural& a, const Natural& b) {
    if (a.size() != b.size()) return a.size() < b.size() ? -1 : 1;
    for (std::size_t i = a.size(); i-- > 0;)
        if (a[i] != b[i]) return a[i] < b[i] ? -1 : 1;
    return 0;
}

// a = a - b, for b <= a.
void subtract(Natural& a, const Natural& b) {
    std::int64_t borrow = 0;
    for (std::size_t i = 0; i < a.size(); ++i) {
        std::int64_t t = std::int64_t{a[i]} - borrow - (i < b.size() ? std::int64_t{b[i]} : 0);
        borrow = t < 0 ? 1 : 0;
        a[i] = static_cast<std::uint32_t>(t + (borrow << 32));
    }
    while (!a.empty() && a.back() == 0) a.pop_back();
}

Natural from_digits(const std::string& digits) {
    Natural n;
    std::size_t i = 0;
    for (std::size_t chunk = digits.size() % 9 == 0 ? 9 : digits.size() % 9; i < digits.size(); chunk = 9) {
        std::uint32_t value = 0, scale = 1;
        for (std::size_t j = 0; j < chunk; ++j, ++i) value = value * 10 + static_cast<std::uint32_t>(digits[i] - '0'), scale *= 10;
        multiply_add(n, scale, value);
    }
    return n;
}

// The significant digits of the text, without leading or trailing zeros,
// and the power of ten they are multiplied by.
struct Decimal {
    std::string digits;
    std::int64_t power = 0;
};

Decimal parse(const char* first, const char* last) {
    Decimal d;
    const char* p = first;
    bool after_point = false;
    for (; p != last && (is_digit(*p) || *p == '.'); ++p) {
        if (*p == '.') {
            after_point = true;
            continue;
        }
        if (after_point) --d.power;
        if (!d.digits.empty() || *p != '0') d.digits += *p;
    }
    if (p != last && (*p == 'e' || *p == 'E')) {
        ++p;
        const bool negative = p != last && *p == '-';
        if (p != last && (*p == '+' || *p == '-')) ++p;
        std::int64_t exponent = 0;
        for (; p != last && is_digit(*p); ++p) exponent = std::min<std::int64_t>(exponent * 10 + (*p - '0'), 1000000000000);
        d.power += negative ? -exponent : exponent;
    }
    while (!d.digits.empty() && d.digits.back() == '0') d.digits.pop_back(), ++d.power;
    if (d.digits.size() > KEPT_DIGITS) {
        // The last digit is not zero, so what is cut is more than nothing:
        // a 1 in the next place stands for it.
        d.power += static_cast<std::int64_t>(d.digits.size() - KEPT_DIGITS - 1);
        d.digits.resize(KEPT_DIGITS);
        d.digits += '1';
    }
    return d;
}

}  // namespace

double read_decimal(const char* first, const char* last) {
    const Decimal d = parse(first, last);
    const auto length = static_cast<std::int64_t>(d.digits.size());
    if (length == 0 || length + d.power < MIN_POWER) return 0.0;
    if (length - 1 + d.power > MAX_POWER) return std::numeric_limits<double>::infinity();

    // The value is numerator / denominator; its binary exponent is the k
    // with 2^k <= value < 2^(k+1).
    Natural numerator = from_digits(d.digits), denominator{1};
    multiply_power_of_ten(d.power >= 0 ? numerator : denominator, d.power >= 0 ? d.power : -d.power);
    std::int64_t k = bit_length(numerator) - bit_length(denominator);
    if (k >= 0 ? compare(numerator, shifted(denominator, k)) < 0 : compare(shifted(numerator, -k), denominator) < 0) --k;

    // Counted in units of the last place of the double (53 bits, fewer below
    // the normal range), the value is an integer below 2^53 and a fraction.
    const std::int64_t unit = std::max<std::int64_t>(k - 52, -1074);
    if (unit >= 0)
        denominator = shifted(denominator, unit);
    else
        numerator = shifted(numerator, -unit);
    std::uint64_t units = 0;
    for (int bit = 53; bit >= 0; --bit) {
        const Natural part = shifted(denominator, bit);
        if (compare(numerator, part) >= 0) subtract(numerator, part), units |= std::uint64_t{1} << bit;
    }
    // Nearest, and of two as near the even one.
    const int half = compare(shifted(numerator, 1), denominator);
    if (half > 0 || (half == 0 && (units & 1) != 0)) ++units;
    return std::ldexp(static_cast<double>(units), static_cast<int>(unit));
}

}  // namespace con::detail
