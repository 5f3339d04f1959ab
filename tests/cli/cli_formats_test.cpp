// The digits rule of csv and json, and the fixed decimals of text: the
// bytes are worked out here, not by the C library, so these are the bytes on
// every platform.
#include <gtest/gtest.h>

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <random>

#include "formats.h"
#include "json.h"

namespace {

TEST(Digits, TenSignificantDigitsTrailingZerosDropped) {
    struct Case {
        double value;
        const char* text;
    } cases[] = {
        {12.338706999999998, "12.338707"},
        {190215.19999999998, "190215.2"},
        {0.0030000000000000005, "0.003"},
        {0.1 + 0.2, "0.3"},
        {31187.300531223682, "31187.30053"},
        {75.0, "75"},
        {1000000.0, "1000000"},
        {-0.17759677131433838, "-0.1775967713"},
        {-0.0, "0"},
        {0.0, "0"},
        // rounding carries into a new digit
        {9999999999.5, "10000000000"},
        {0.99999999996, "1"},
        // plain digits from 1e-7 up to below 1e16, an exponent outside
        {1.5e-7, "0.00000015"},
        {1.5e-8, "1.5e-08"},
        {-2.5e-300, "-2.5e-300"},
        {1234567890123456.0, "1234567890000000"},
        {1.25e16, "1.25e+16"},
        {std::numeric_limits<double>::infinity(), "inf"},
    };
    for (const Case& c : cases) EXPECT_EQ(cli::number(c.value), c.text) << c.text;
}

// The exact value's rounding to 10 digits, as to_chars gives it.
std::string exact_ten_digits(double value) {
    char text[40];
    const auto end = std::to_chars(text, text + sizeof text, value, std::chars_format::scientific, 9).ptr;
    return std::string(text, end);
}

TEST(Digits, AreTheExactValuesRoundingEverywhereAndNearHalves) {
    // The text read back and shown again to 10 digits is the exact value's
    // own 10-digit rounding: a quick path that rounds wrongly fails here.
    std::mt19937_64 random(20261231);
    std::uniform_real_distribution<double> mantissa(1.0, 10.0);
    std::uniform_int_distribution<int> power(-12, 20);
    std::uniform_int_distribution<long long> ten_digits(1000000000LL, 9999999999LL);
    std::vector<double> values;
    values.reserve(160000);
    for (int i = 0; i < 100000; ++i) values.push_back(mantissa(random) * std::pow(10.0, power(random)));
    for (int i = 0; i < 20000; ++i) {
        // Halves between two 10-digit numbers, and their neighbours.
        const double half = (static_cast<double>(ten_digits(random)) + 0.5) * std::pow(10.0, power(random) - 9);
        for (double v : {half, std::nextafter(half, 0.0), std::nextafter(half, 1e300)}) values.push_back(v);
    }
    for (int p = -20; p <= 25; ++p) {
        // Powers of ten and their neighbours, where the first digit's place
        // is found.
        const double power_of_ten = std::pow(10.0, p);
        for (double v : {power_of_ten, std::nextafter(power_of_ten, 0.0), std::nextafter(power_of_ten, 1e300)})
            values.push_back(v);
    }
    for (double v : values) {
        const std::string text = cli::number(v);
        // strtod, as libc++'s from_chars reads no floating point; the tests run in the C locale.
        const double back = std::strtod(text.c_str(), nullptr);
        ASSERT_EQ(exact_ten_digits(back), exact_ten_digits(v)) << text;
        ASSERT_EQ(exact_ten_digits(-back), exact_ten_digits(-v));
    }
}

TEST(Digits, FixedDecimalsRoundToNearestAndNeverShowMinusZero) {
    struct Case {
        double value;
        int decimals;
        const char* text;
    } cases[] = {
        {-0.004, 2, "0.00"},
        {-0.0, 3, "0.000"},
        {-0.000000004, 8, "0.00000000"},
        {-0.005, 2, "-0.01"},  // -0.005000000000000000104 in binary
        {0.125, 2, "0.12"},    // an exact half rounds to even
        {2.675, 2, "2.67"},    // 2.67499999999999982236431605997495353221893310546875
        {-106.12482, 2, "-106.12"},
        {1e21, 0, "1000000000000000000000"},
        {-std::numeric_limits<double>::infinity(), 2, "-inf"},
    };
    for (const Case& c : cases) EXPECT_EQ(cli::fixed(c.value, c.decimals), c.text) << c.text;
}

TEST(Json, NestedDocumentsOnOneLineWithEscapedStrings) {
    cli::Json json;
    json.object().key("a").value(0.1 + 0.2).key("b").array().whole(1).null().text("x\"\n").end();
    json.key("c").object().end().key("d").array().array().end().end().end();
    EXPECT_EQ(json.line(), "{\"a\":0.3,\"b\":[1,null,\"x\\\"\\n\"],\"c\":{},\"d\":[[]]}\n");
}

}  // namespace
