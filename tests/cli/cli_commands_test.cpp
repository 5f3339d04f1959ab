// The three commands through the real binary: golden outputs at the edges,
// csv and json read back by parsers and held against the text, and the
// deviation table as the inverse of the null table.
#include <gtest/gtest.h>

#include <charconv>
#include <cstdlib>
#include <cmath>
#include <cstdio>
#include <nlohmann/json.hpp>

#include "cli_run.h"

namespace {

using cli_test::csv_rows;
using cli_test::golden;
using cli_test::run;

// The cells of the table that have no zero: null 6 of the fifth and sixth
// sidebands, null 7 from the third on (null, component; 1-based, carrier 0).
bool has_zero(int null, int component) { return !(null == 6 && component >= 5) && !(null == 7 && component >= 3); }

// The value of a number as printed: a digit or a minus first, then nothing
// strtod leaves (the tests run in the C locale; libc++'s from_chars reads no
// floating point).
double number(const std::string& text) {
    char* end = nullptr;
    const double value = std::strtod(text.c_str(), &end);
    const bool starts_well = !text.empty() && (text[0] == '-' || (text[0] >= '0' && text[0] <= '9'));
    EXPECT_TRUE(starts_well && end == text.c_str() + text.size()) << "not a number: " << text;
    return value;
}

// Whether text is the shortest that reads back as its value.
bool shortest(const std::string& text) {
    char buffer[32];
    const auto end = std::to_chars(buffer, buffer + sizeof buffer, number(text)).ptr;
    return std::string(buffer, end) == text;
}

// Cell (null j, component k) of a text table, rows as printed from row 3.
std::string text_cell(const std::string& text, int j, int k, int first_row) {
    std::vector<std::string> rows;
    std::size_t start = 0;
    for (std::size_t end; (end = text.find('\n', start)) != std::string::npos; start = end + 1)
        rows.push_back(text.substr(start, end - start));
    const std::string& row = rows.at(static_cast<std::size_t>(10 + 2 * (j - 1) - first_row));
    std::string cell = row.substr(8 + 10 * static_cast<std::size_t>(k), 8);
    cell.erase(0, cell.find_first_not_of(' '));
    return cell;
}

TEST(CliCommands, GoldenOutputs) {
    struct Case {
        std::vector<std::string> args;
        const char* file;
    } cases[] = {
        // the screen after M 12, % 50, D 75 (checked against the screen in a terminal)
        {{"table", "75", "-p", "50", "-x", "12"}, "table_75_p50_x12.txt"},
        // the heading rounded up to 100.000 takes the border's column
        {{"table", "99.9999"}, "table_99.9999.txt"},
        // Dev 0: the zeros, MULT still showing 12
        {{"table", "0", "-x", "12"}, "table_0_x12.txt"},
        {{"table", "75", "--format", "csv"}, "table_75.csv"},
        {{"table", "75", "--format", "json"}, "table_75.json"},
        {{"deviation", "1000"}, "deviation_1000.txt"},
        // the widest deviations: whole kHz
        {{"deviation", "1000000", "-x", "50"}, "deviation_1000000_x50.txt"},
        {{"spectrum", "75", "15000"}, "spectrum_75_15000.txt"},
        {{"spectrum", "75", "15000", "--format", "csv"}, "spectrum_75_15000.csv"},
        {{"spectrum", "75", "15000", "--format", "json"}, "spectrum_75_15000.json"},
        // the tone of the carrier's first null: the carrier's bar is empty
        {{"spectrum", "75", "31187.300531223682"}, "spectrum_75_carrier_null.txt"},
    };
    for (const Case& c : cases) {
        const auto r = run(c.args);
        EXPECT_EQ(r.status, 0) << c.file << r.err;
        EXPECT_EQ(r.out, golden(c.file)) << c.file;
    }
}

TEST(CliCommands, TextTableIsRows3To24TrimmedWithLineFeeds) {
    for (const char* dev : {"0", "5", "99.9999", "500"}) {
        const std::string text = run({"table", dev, "-p", "150"}).out;
        EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), 22) << dev;
        EXPECT_EQ(text.find('\r'), std::string::npos);
        EXPECT_EQ(text.find(" \n"), std::string::npos) << dev;
        EXPECT_EQ(text.rfind("OSCILLATOR FREQ:", 0), 0u);
        EXPECT_EQ(text.find("DEVIATION for 100.0 % Modulation:"), text.rfind('\n', text.size() - 2) + 1);
    }
}

TEST(CliCommands, CsvAndJsonReadBackAsTheTextTablesNumbers) {
    const std::vector<std::vector<std::string>> cases = {
        {"table", "75"}, {"table", "2.5", "-x", "12", "-p", "80"}, {"table", "500", "-p", "150"}};
    for (const auto& args : cases) {
        auto with = [&](const char* format) {
            auto a = args;
            a.insert(a.end(), {"--format", format});
            return run(a).out;
        };
        const std::string text = run(args).out;
        const auto rows = csv_rows(with("csv"));
        const auto json = nlohmann::json::parse(with("json"));
        ASSERT_EQ(rows.size(), 8u);
        EXPECT_EQ(rows[0], (std::vector<std::string>{"null", "carrier", "first", "second", "third", "fourth",
                                                      "fifth", "sixth"}));
        ASSERT_EQ(json["hz"].size(), 7u);
        for (int j = 1; j <= 7; ++j) {
            ASSERT_EQ(rows[static_cast<std::size_t>(j)].size(), 8u);
            EXPECT_EQ(rows[static_cast<std::size_t>(j)][0], std::to_string(j));
            for (int k = 0; k < 7; ++k) {
                const std::string& field = rows[static_cast<std::size_t>(j)][static_cast<std::size_t>(k) + 1];
                const auto& item = json["hz"][static_cast<std::size_t>(j - 1)][static_cast<std::size_t>(k)];
                const std::string cell = text_cell(text, j, k, 3);
                if (!has_zero(j, k)) {
                    EXPECT_EQ(field, "");
                    EXPECT_TRUE(item.is_null());
                    EXPECT_EQ(cell, "");
                    continue;
                }
                EXPECT_TRUE(shortest(field)) << field;
                EXPECT_EQ(item.get<double>(), number(field));
                // Rounded to the screen's decimals, it is the screen's cell.
                const auto point = cell.find('.');
                char rounded[32];
                std::snprintf(rounded, sizeof rounded, "%.*f", static_cast<int>(cell.size() - point - 1), number(field));
                EXPECT_EQ(cell, rounded) << "null " << j << " component " << k;
            }
        }
    }
    const auto json = nlohmann::json::parse(run({"table", "75", "-p", "50", "-x", "12", "--format", "json"}).out);
    EXPECT_EQ(json["deviation_khz"], 75.0);
    EXPECT_EQ(json["modulation_percent"], 50.0);
    EXPECT_EQ(json["effective_deviation_khz"], 37.5);
    EXPECT_EQ(json["multiplier"], 12);
}

TEST(CliCommands, DeviationAtATablesToneIsTheTablesDeviation) {
    const auto table = csv_rows(run({"table", "75", "-x", "12", "--format", "csv"}).out);
    for (int j = 1; j <= 7; j += 3)
        for (int k = 0; k < 7; k += 2) {
            if (!has_zero(j, k)) continue;
            const std::string tone = table[static_cast<std::size_t>(j)][static_cast<std::size_t>(k) + 1];
            const auto back = nlohmann::json::parse(run({"deviation", tone, "-x", "12", "--format", "json"}).out);
            EXPECT_NEAR(back["khz"][static_cast<std::size_t>(j - 1)][static_cast<std::size_t>(k)].get<double>(), 75.0,
                        1e-12)
                << tone;
            EXPECT_EQ(back["multiplier"], 12);
            EXPECT_EQ(back["tone_hz"].get<double>(), number(tone));
        }
    const auto rows = csv_rows(run({"deviation", "1000", "--format", "csv"}).out);
    EXPECT_EQ(rows[1][1], "2.404825");  // a 1 kHz tone: the zero itself, in kHz
    EXPECT_EQ(rows[7][4], "");
}

TEST(CliCommands, SpectrumCsvAndJsonAgree) {
    for (const char* tone : {"15000", "31187.300531223682", "440"}) {
        const auto rows = csv_rows(run({"spectrum", "75", tone, "--format", "csv"}).out);
        const auto json = nlohmann::json::parse(run({"spectrum", "75", tone, "--format", "json"}).out);
        EXPECT_EQ(rows[0], (std::vector<std::string>{"order", "offset_hz", "amplitude", "dbc"}));
        ASSERT_EQ(rows.size(), json["lines"].size() + 1);
        EXPECT_EQ(json["beta"].get<double>(), 75000.0 / number(tone));
        EXPECT_EQ(json["carson_hz"].get<double>(), 2 * (75000.0 + number(tone)));
        for (std::size_t i = 0; i < json["lines"].size(); ++i) {
            const auto& line = json["lines"][i];
            EXPECT_EQ(line["order"], static_cast<int>(i));
            EXPECT_EQ(rows[i + 1][0], std::to_string(i));
            for (const char* key : {"offset_hz", "amplitude", "dbc"}) {
                const std::string field = rows[i + 1][key == std::string("offset_hz") ? 1 : key == std::string("amplitude") ? 2 : 3];
                EXPECT_TRUE(shortest(field)) << field;
                EXPECT_EQ(line[key].get<double>(), number(field)) << key;
            }
        }
        EXPECT_GE(json["lines"].back()["dbc"].get<double>(), -60.0);
    }
}

}  // namespace
