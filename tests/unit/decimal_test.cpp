// The console's own decimal reader: the double nearest to the text, ties to
// even, on the cases that trouble readers and on random doubles round trip.
#include <gtest/gtest.h>

#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <random>
#include <string>

#include "internal.h"

namespace {

double read(const std::string& text) { return con::detail::read_decimal(text.data(), text.data() + text.size()); }

constexpr double INF = std::numeric_limits<double>::infinity();

// The compiler's own reading of each literal is the expected value.
TEST(DecimalReader, NearestDouble) {
    struct Case {
        const char* text;
        double want;
    } cases[] = {
        {"0", 0.0},
        {"000.000e5", 0.0},
        {"1", 1.0},
        {"146.52", 146.52},
        {".5", 0.5},
        {"5.", 5.0},
        {"0.1", 0.1},
        {"2.404825", 2.404825},
        {"1E-2", 1e-2},
        {"1e+3", 1e3},
        {"123456789012345678901234567890", 123456789012345678901234567890.0},
        {"9007199254740993", 9007199254740992.0},  // halfway: to the even neighbour
        {"9007199254740995", 9007199254740996.0},
        {"9007199254740993.0000000000000000000001", 9007199254740994.0},
        {"0.30000000000000004", 0.30000000000000004},
        {"1.7976931348623157e308", 1.7976931348623157e308},
        {"1.7976931348623158e308", 1.7976931348623157e308},
        {"1.797693134862315808e308", INF},  // at the half beyond the largest
        {"1e309", INF},
        {"2.2250738585072011e-308", 2.2250738585072011e-308},  // the largest subnormal
        {"2.2250738585072012e-308", 2.2250738585072014e-308},
        {"4.9406564584124654e-324", 4.9406564584124654e-324},  // the smallest
        {"2.4703282292062328e-324", 4.9406564584124654e-324},
        {"2.4703282292062327e-324", 0.0},
        {"1e-400", 0.0},
        {"1e999999999999999999999", INF},
        {"1e-999999999999999999999", 0.0},
        {"0.000000000000000000000000000000000000001e39", 1.0},
    };
    for (const Case& c : cases) EXPECT_EQ(read(c.text), c.want) << c.text;
}

// Far more digits than are kept: the ones cut off still decide a tie.
TEST(DecimalReader, DigitsBeyondThoseKept) {
    const std::string zeros(1000, '0');
    EXPECT_EQ(read("9007199254740993" + zeros + "e-1000"), 9007199254740992.0);
    EXPECT_EQ(read("9007199254740993" + zeros + "1e-1001"), 9007199254740994.0);
    EXPECT_EQ(read("0." + zeros + "1e1001"), 1.0);
    EXPECT_EQ(read("1" + zeros), INF);
}

// The standard library's to_chars where it writes doubles, else printf's
// digits (Emscripten's libc++ has no to_chars for floating point).
template <typename T>
std::string written(T x, const char* printf_format, auto... to_chars_format) {
    std::string text(1500, ' ');
    char* const first = text.data();
    char* const last = first + text.size();
    if constexpr (requires(char* p) { std::to_chars(p, p, x, to_chars_format...); }) {
        text.resize(std::to_chars(first, last, x, to_chars_format...).ptr - first);
    } else {
        text.resize(static_cast<std::size_t>(std::snprintf(first, text.size(), printf_format, x)));
    }
    return text;
}

// Digits that read back as the double: the fewest, where to_chars is at hand.
std::string shortest(double x) { return written(x, "%.17g"); }

std::string seventeen_digits(double x) { return written(x, "%.16e", std::chars_format::scientific, 16); }

// Every digit of the double, as fixed notation gives them.
std::string exact(double x) { return written(x, "%.1074f", std::chars_format::fixed, 1074); }

TEST(DecimalReader, RandomDoublesRoundTrip) {
    std::mt19937_64 random(19);
    for (int i = 0; i < 20000; ++i) {
        std::uint64_t bits = random() & ~(std::uint64_t{1} << 63);
        double x;
        std::memcpy(&x, &bits, sizeof x);
        if (!std::isfinite(x)) continue;
        ASSERT_EQ(read(shortest(x)), x) << shortest(x);
        ASSERT_EQ(read(seventeen_digits(x)), x) << seventeen_digits(x);
        if (i % 100 == 0) {
            ASSERT_EQ(read(exact(x)), x) << shortest(x);
        }
    }
}

// Random decimals of up to 40 digits, near every power of ten a double
// reaches, as the C library's strtod reads them in the C locale (glibc's
// rounds correctly).
TEST(DecimalReader, RandomDecimalsAsStrtodReadsThem) {
    std::mt19937_64 random(20);
    for (int i = 0; i < 20000; ++i) {
        std::string text;
        const auto digits = 1 + random() % 40;
        const auto point = random() % (digits + 1);
        for (std::uint64_t d = 0; d < digits; ++d) {
            if (d == point) text += '.';
            text += static_cast<char>('0' + random() % 10);
        }
        text += 'e' + std::to_string(static_cast<int>(random() % 700) - 350);
        ASSERT_EQ(read(text), std::strtod(text.c_str(), nullptr)) << text;
    }
}

}  // namespace
