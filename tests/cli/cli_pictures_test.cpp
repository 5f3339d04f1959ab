// The pictures in the terminal: within 80 columns at every size of spectrum,
// ASCII outside UTF-8, the nulls marked; the locale as the environment says.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>

#include "approach.h"
#include "picture.h"
#include "spectrum_picture.h"

namespace {

// The rows of text, each counted in characters (a UTF-8 sequence is one).
std::vector<std::size_t> widths(const std::string& text) {
    std::vector<std::size_t> out{0};
    for (unsigned char c : text) {
        if (c == '\n') out.push_back(0);
        else if ((c & 0xC0) != 0x80) ++out.back();
    }
    return out;
}

TEST(Plot, FitsEightyColumnsInBothCharacterSets) {
    const double cases[][2] = {{0, 1000}, {0.5, 1000}, {5, 1000}, {75, 13586.8}, {75, 300}, {75, 2000}, {500, 500}};
    for (const auto& c : cases) {
        const cli::Spectrum s = cli::spectrum(c[0], c[1]);
        for (bool utf8 : {false, true}) {
            const std::string plot = cli::spectrum_plot(s, utf8);
            for (std::size_t w : widths(plot)) EXPECT_LE(w, 80u) << c[0] << " " << c[1] << "\n" << plot;
            if (!utf8) {
                for (unsigned char ch : plot) ASSERT_LT(ch, 128) << c[0] << " " << c[1];
            }
        }
    }
}

TEST(Plot, MarksTheNullsAndTheCarrier) {
    // At the carrier's first null: the carrier alone is a null, in the middle.
    const cli::Spectrum s = cli::spectrum(75, 75000 / 2.404825557695773);
    const std::string plot = cli::spectrum_plot(s, false);
    const std::size_t marks = plot.find("\n         ", plot.find("+---")) + 1;
    const std::string row = plot.substr(marks, plot.find('\n', marks) - marks);
    EXPECT_EQ(std::count(row.begin(), row.end(), '*'), 1) << plot;
    EXPECT_EQ(row.find('*'), 9 + 2 * (s.lines.size() - 1)) << plot;  // a line a column, a blank between
    // Away from a null the carrier is marked as itself.
    const std::string other = cli::spectrum_plot(cli::spectrum(75, 15000), false);
    EXPECT_NE(other.find('^'), std::string::npos);
    EXPECT_EQ(other.find('*', other.find("+---")), other.find("* a null"));
}

TEST(Plot, TheLocaleComesFromLcAllThenLcCtypeThenLang) {
    struct Case {
        const char* lc_all;
        const char* lc_ctype;
        const char* lang;
        bool utf8;
    } cases[] = {
        {nullptr, nullptr, "en_GB.UTF-8", true}, {nullptr, nullptr, "C.utf8", true},
        {"C", nullptr, "en_GB.UTF-8", false},    {nullptr, "de_DE.ISO-8859-1", "en_GB.UTF-8", false},
        {"", "C.UTF-8", nullptr, true},          {nullptr, nullptr, nullptr, false},
    };
    for (const Case& c : cases) {
        const char* names[] = {"LC_ALL", "LC_CTYPE", "LANG"};
        const char* values[] = {c.lc_all, c.lc_ctype, c.lang};
        for (int i = 0; i < 3; ++i) {
            if (values[i]) setenv(names[i], values[i], 1);
            else unsetenv(names[i]);
        }
        EXPECT_EQ(cli::utf8_locale(), c.utf8) << (c.lang ? c.lang : "") << " " << (c.lc_ctype ? c.lc_ctype : "");
    }
    unsetenv("LC_CTYPE");
    setenv("LC_ALL", "C", 1);
}

TEST(Approach, TheNullsAreTheZerosOfTheOrderWatched) {
    for (int order : {0, 1, 6}) {
        const cli::Approach a = cli::approach(30, 1000, order);  // index 30
        ASSERT_FALSE(a.nulls.empty());
        for (std::size_t m = 0; m < a.nulls.size(); ++m) {
            EXPECT_LT(std::fabs(cli::bessel_j(order, a.nulls[m])), 1e-14);
            if (m > 0) {
                EXPECT_GT(a.nulls[m] - a.nulls[m - 1], 3.0);  // about pi apart: none missed
            }
        }
        EXPECT_GT(30 - a.nulls.back(), 0.0);
        EXPECT_LT(30 - a.nulls.back(), 3.5);
        // Every null among the points, numbered in order, as -infinity.
        int seen = 0;
        double before = -1;
        for (const cli::ApproachPoint& p : a.points) {
            EXPECT_GT(p.index, before);
            before = p.index;
            if (p.null_number == 0) continue;
            EXPECT_EQ(p.null_number, ++seen);
            EXPECT_EQ(p.index, a.nulls[static_cast<std::size_t>(seen - 1)]);
            EXPECT_TRUE(std::isinf(p.dbc));
        }
        EXPECT_EQ(seen, static_cast<int>(a.nulls.size()));
    }
}

TEST(Approach, TheTextNumbersEveryNullBesideThePlot) {
    setenv("LC_ALL", "C", 1);
    const cli::Approach a = cli::approach(500, 1000, 0);  // 159 nulls
    const std::string text = cli::approach_output(a, cli::Format::text);
    for (std::size_t w : widths(text)) EXPECT_LE(w, 80u);
    EXPECT_NE(text.find("159 nulls on the way"), std::string::npos);
    EXPECT_NE(text.find("\n 159    498.728084"), std::string::npos) << text;
    EXPECT_NE(text.find("  nulls  1 "), std::string::npos);
}

}  // namespace
