// Numbers are read with a point whatever the numeric locale the program runs
// in: under a locale whose decimal point is a comma, "12.5" is still 12.5.
#include <gtest/gtest.h>

#include <clocale>
#include <cmath>

#include "console.h"

namespace {

class CommaLocale : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_NE(std::setlocale(LC_NUMERIC, COMMA_LOCALE), nullptr) << COMMA_LOCALE;
        ASSERT_STREQ(std::localeconv()->decimal_point, ",");
    }
    void TearDown() override { std::setlocale(LC_NUMERIC, "C"); }
};

TEST_F(CommaLocale, EntriesReadWithAPoint) {
    struct Case {
        const char* text;
        double want;
    } cases[] = {
        {"12.5", 12.5},
        {"146.52", 146.52},
        {"-2.5E2", -250.0},
        {".5", 0.5},
        {"1.5e-320", 1.5e-320},  // below the normal range: read apart from from_chars
        {"1.5e999", HUGE_VAL},
        {"12,5", 12.0},
    };
    for (const Case& c : cases) EXPECT_EQ(con::atof(c.text), c.want) << c.text;
    EXPECT_TRUE(con::is_decimal("12.5"));
    EXPECT_FALSE(con::is_decimal("12,5"));
}

}  // namespace
