// J_n against published values, the table of zeros against J_n, and the
// spectrum's rules: where its lines stop, its bandwidths, an exact zero.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <nlohmann/json.hpp>

#include "nuldev.h"
#include "spectrum.h"

namespace {

TEST(BesselJ, MatchesAbramowitzAndStegunTables91And92) {
    struct Case {
        int n;
        double x;
        double value;
    } cases[] = {
        {0, 1.0, 0.765197686557967},   {1, 1.0, 0.440050585744934},  {2, 1.0, 0.114903484931901},
        {3, 1.0, 0.019563353982668},   {5, 1.0, 2.497577302112e-4},  {0, 2.0, 0.223890779141236},
        {1, 2.0, 0.576724807756873},   {0, 5.0, -0.177596771314338}, {1, 5.0, -0.327579137591465},
        {2, 5.0, 0.046565116277752},   {4, 5.0, 0.391232360458648},  {10, 5.0, 1.467802647310e-3},
        {0, 10.0, -0.245935764451348}, {1, 10.0, 0.043472746168862}, {5, 10.0, -0.234061528186794},
        {10, 10.0, 0.207486106633359},
    };
    for (const Case& c : cases) EXPECT_NEAR(cli::bessel_j(c.n, c.x), c.value, 1e-14) << "J" << c.n << "(" << c.x << ")";
}

TEST(BesselJ, EveryZeroOfTheCalculatorsTableIsAZero) {
    for (int j = 0; j < 7; ++j)
        for (int k = 0; k < 7; ++k) {
            if (bessel[j][k] == 0.0) continue;
            // The right zero, to the table's own accuracy: a Newton step
            // J_k / J_k' tells how far the entry lies from the true zero. Many
            // entries are cut rather than rounded at the sixth decimal, and
            // some are off in the fourth or fifth (12.338707 for 12.338604,
            // the second zero of J5; 11.619925 for 11.619841, the third of J2).
            const double z = bessel[j][k];
            const double slope =
                k == 0 ? -cli::bessel_j(1, z) : (cli::bessel_j(k - 1, z) - cli::bessel_j(k + 1, z)) / 2;
            EXPECT_LT(std::fabs(cli::bessel_j(k, z) / slope), 1.1e-4) << "order " << k << " null " << j + 1;
            if (j > 0) {
                EXPECT_GT(bessel[j][k], bessel[j - 1][k]);
            }
        }
}

TEST(Spectrum, LinesRunToTheLastOrderAtMinus60DbcAndStayBelowAfterIt) {
    for (double beta : {0.0, 0.3, 2.404825, 5.0, 13.7, 100.0, 999.9, 1000.0}) {
        const cli::Spectrum s = cli::spectrum(beta, 1000.0);  // beta kHz over 1000 Hz
        ASSERT_DOUBLE_EQ(s.beta, beta);
        ASSERT_FALSE(s.lines.empty());
        for (std::size_t i = 0; i < s.lines.size(); ++i) ASSERT_EQ(s.lines[i].order, static_cast<int>(i));
        const cli::Line& last = s.lines.back();
        if (last.order > 0) {
            EXPECT_GE(last.dbc, -60.0) << beta;
        }
        for (int n = last.order + 1; n <= last.order + 60; ++n)
            EXPECT_LT(20 * std::log10(std::fabs(cli::bessel_j(n, beta))), -60.0) << "beta " << beta << " order " << n;
    }
}

TEST(Spectrum, NoModulationIsTheCarrierAlone) {
    const cli::Spectrum s = cli::spectrum(0.0, 1000.0);
    ASSERT_EQ(s.lines.size(), 1u);
    EXPECT_EQ(s.lines[0].amplitude, 1.0);
    EXPECT_EQ(s.lines[0].dbc, 0.0);
    EXPECT_EQ(s.carson_hz, 2000.0);
    EXPECT_EQ(s.bandwidth_99_hz, 0.0);
}

TEST(Spectrum, BandwidthsAtIndex5) {
    // Published J_n(5): J0^2 + 2 (J1^2 + ... + J5^2) = 0.9592, with J6 0.9935.
    const cli::Spectrum s = cli::spectrum(75.0, 15000.0);
    EXPECT_EQ(s.carson_hz, 180000.0);
    EXPECT_EQ(s.bandwidth_99_hz, 2 * 6 * 15000.0);
    // At the carrier's first null: 2 (J1^2 + J2^2) = 0.912, and J3 brings it
    // to 0.991.
    const double tone = 75000.0 / 2.404825;
    EXPECT_DOUBLE_EQ(cli::spectrum(75.0, tone).bandwidth_99_hz, 2 * 3 * tone);
}

TEST(Spectrum, AnExactZeroIsMinusInfinityInTextEmptyInCsvNullInJson) {
    cli::Spectrum s{1.0, 10.0, 2.404825, 1.0, 2.0,
                    {{0, 0.0, 0.0, -std::numeric_limits<double>::infinity()}, {1, 10.0, 0.5, -6.0}}};
    const std::string text = cli::spectrum_output(s, cli::Format::text);
    EXPECT_NE(text.find("    0          0.000   0.00000000     -inf  |\n"), std::string::npos) << text;
    EXPECT_EQ(cli::spectrum_output(s, cli::Format::csv),
              "deviation_khz,tone_hz,order,offset_hz,amplitude,dbc\n1,10,0,0,0,\n1,10,1,10,0.5,-6\n");
    const auto json = nlohmann::json::parse(cli::spectrum_output(s, cli::Format::json));
    EXPECT_TRUE(json["lines"][0]["dbc"].is_null());
    EXPECT_EQ(json["lines"][1]["dbc"].get<double>(), -6.0);
}

}  // namespace
