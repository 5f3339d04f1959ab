// The commands through the real binary: golden outputs at the edges, csv and
// json read back by parsers and held against the text, batches against
// single runs, and the deviation table as the inverse of the null table.
#include <gtest/gtest.h>

#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <nlohmann/json.hpp>
#include <regex>

#include "cli_run.h"
#include "formats.h"
#include "null_tables.h"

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

// Whether a csv or json number keeps the digits rule: at most 10
// significant digits, no trailing zero after a point, no exponent in the
// range of plain digits, no -0.
bool honest(const std::string& text) {
    static const std::regex rule(R"(-?(0|[1-9][0-9]*)(\.[0-9]*[1-9])?(e[-+][0-9]{2,3})?)");
    if (!std::regex_match(text, rule) || text == "-0") return false;
    std::string digits;
    for (char c : text.substr(0, text.find('e')))
        if (c >= '0' && c <= '9') digits += c;
    digits.erase(0, digits.find_first_not_of('0'));
    digits.erase(digits.find_last_not_of('0') + 1);
    return digits.size() <= 10 && std::isfinite(number(text));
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
        // one header for a batch, each row with what it comes from
        {{"table", "5", "75", "-x", "12", "--format", "csv"}, "table_5_75_x12.csv"},
        {{"deviation", "2079", "--format", "csv"}, "deviation_2079.csv"},
        {{"deviation", "1000"}, "deviation_1000.txt"},
        // the widest deviations: whole kHz
        {{"deviation", "1000000", "-x", "50"}, "deviation_1000000_x50.txt"},
        {{"spectrum", "75", "15000"}, "spectrum_75_15000.txt"},
        {{"spectrum", "75", "15000", "--format", "csv"}, "spectrum_75_15000.csv"},
        {{"spectrum", "75", "15000", "--format", "json"}, "spectrum_75_15000.json"},
        // the tone of the carrier's first null: the carrier's bar is empty
        {{"spectrum", "75", "31187.300531223682"}, "spectrum_75_carrier_null.txt"},
        // a tone of 1 Hz: the deviations in Hz, with 6 significant digits
        {{"deviation", "1"}, "deviation_1.txt"},
        // the pictures in ASCII: a line a column, and many lines a column
        {{"spectrum", "75", "13586.8", "--format", "plot"}, "spectrum_75_13586.8_plot.txt"},
        {{"spectrum", "75", "300", "--format", "plot"}, "spectrum_75_300_plot.txt"},
        {{"approach", "75", "13586.8"}, "approach_75_13586.8.txt"},
        {{"approach", "5", "1000", "--order", "1", "--format", "csv"}, "approach_5_1000_order1.csv"},
    };
    setenv("LC_ALL", "C", 1);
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
        EXPECT_EQ(rows[0], (std::vector<std::string>{"deviation_khz", "modulation_percent", "multiplier", "at", "null",
                                                      "carrier_hz", "first_hz", "second_hz", "third_hz", "fourth_hz",
                                                      "fifth_hz", "sixth_hz"}));
        ASSERT_EQ(json["hz"].size(), 7u);
        const bool oscillator = std::find(args.begin(), args.end(), "-x") != args.end();
        EXPECT_EQ(json["at"], std::string(oscillator ? "OSC" : "DFM"));
        for (int j = 1; j <= 7; ++j) {
            const auto& row = rows[static_cast<std::size_t>(j)];
            ASSERT_EQ(row.size(), 12u);
            // What the row was worked out from.
            EXPECT_EQ(number(row[0]), json["deviation_khz"].get<double>());
            EXPECT_EQ(number(row[1]), json["modulation_percent"].get<double>());
            EXPECT_EQ(row[2], std::to_string(json["multiplier"].get<int>()));
            EXPECT_EQ(row[3], oscillator ? "OSC" : "DFM");
            EXPECT_EQ(row[4], std::to_string(j));
            for (int k = 0; k < 7; ++k) {
                const std::string& field = row[static_cast<std::size_t>(k) + 5];
                const auto& item = json["hz"][static_cast<std::size_t>(j - 1)][static_cast<std::size_t>(k)];
                const std::string cell = text_cell(text, j, k, 3);
                if (!has_zero(j, k)) {
                    EXPECT_EQ(field, "");
                    EXPECT_TRUE(item.is_null());
                    EXPECT_EQ(cell, "");
                    continue;
                }
                EXPECT_TRUE(honest(field)) << field;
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

TEST(CliCommands, ABatchIsItsValuesOneAfterAnother) {
    struct Case {
        const char* command;
        std::vector<std::string> values;
        std::vector<std::string> options;
    } cases[] = {
        {"table", {"5", "75", "0", "500"}, {"-x", "3", "-p", "80"}},
        {"deviation", {"2079", "1", "1000000"}, {"-x", "12"}},
    };
    for (const Case& c : cases) {
        const std::string header_of_csv = run({c.command, c.values[0], "--format", "csv"}).out.substr(0, 20);
        for (const char* format : {"text", "csv", "json"}) {
            std::string expected;
            std::string input = "# values, one a line\n\n";
            for (std::size_t i = 0; i < c.values.size(); ++i) {
                std::vector<std::string> single{c.command, c.values[i], "--format", format};
                single.insert(single.end(), c.options.begin(), c.options.end());
                std::string out = run(single).out;
                // text: a blank line between; csv: the header once
                if (i > 0 && std::string(format) == "text") expected += '\n';
                if (i > 0 && std::string(format) == "csv") out.erase(0, out.find('\n') + 1);
                expected += out;
                input += "  " + c.values[i] + (i % 2 ? "\r\n" : "\n");
            }
            std::vector<std::string> batch{c.command};
            batch.insert(batch.end(), c.values.begin(), c.values.end());
            batch.insert(batch.end(), {"--format", format});
            batch.insert(batch.end(), c.options.begin(), c.options.end());
            EXPECT_EQ(run(batch).out, expected) << c.command << " " << format;
            std::vector<std::string> from_stdin{c.command, "-", "--format", format};
            from_stdin.insert(from_stdin.end(), c.options.begin(), c.options.end());
            const auto r = cli_test::run_with_input(from_stdin, input);
            EXPECT_EQ(r.status, 0) << r.err;
            EXPECT_EQ(r.out, expected) << c.command << " " << format << " from standard input";
        }
        // JSON Lines: one document a line.
        std::vector<std::string> json_batch{c.command, "--format", "json"};
        json_batch.insert(json_batch.end(), c.values.begin(), c.values.end());
        const std::string lines = run(json_batch).out;
        std::size_t count = 0;
        for (std::size_t start = 0, end; (end = lines.find('\n', start)) != std::string::npos; start = end + 1, ++count)
            EXPECT_TRUE(nlohmann::json::accept(lines.substr(start, end - start)));
        EXPECT_EQ(count, c.values.size());
        EXPECT_FALSE(header_of_csv.empty());
    }
    // Values on the command line and from standard input, in their order.
    EXPECT_EQ(cli_test::run_with_input({"table", "5", "-", "500"}, "75\n").out, run({"table", "5", "75", "500"}).out);
}

TEST(CliCommands, TextNeverShowsMinusZero) {
    const std::regex minus_zero(R"(-0(\.0+)?(?![0-9]))");
    const std::vector<std::vector<std::string>> cases = {
        {"spectrum", "0.001", "1000"},    // the carrier at -0.000002 dBc
        {"spectrum", "0.0001", "1000"},   // the first pair at 0.00000005
        {"spectrum", "75", "31187.300531223682"},
        {"approach", "0.0001", "1000"},
        {"deviation", "1e-300"},
        {"table", "0"},
    };
    for (const auto& args : cases) {
        const std::string out = run(args).out;
        EXPECT_FALSE(std::regex_search(out, minus_zero)) << args[0] << " " << args[1] << "\n" << out;
    }
}

TEST(CliCommands, DeviationShowsAtLeastFiveSignificantDigitsAtAnyTone) {
    for (const char* tone : {"1e-300", "2.5e-20", "1e-9", "0.001", "1", "4.2", "41.58", "1000", "99999", "1000000"}) {
        const std::string text = run({"deviation", tone, "-x", "50"}).out;
        for (int j = 1; j <= 7; ++j)
            for (int k = 0; k < 7; ++k) {
                if (!has_zero(j, k)) continue;
                std::string digits;
                for (char c : text_cell(text, j, k, 4))
                    if (c >= '0' && c <= '9') digits += c;
                digits.erase(0, digits.find_first_not_of('0'));
                EXPECT_GE(digits.size(), 5u) << "tone " << tone << " null " << j << " component " << k << "\n" << text;
            }
    }
}

TEST(CliCommands, DeviationAtATablesToneIsTheTablesDeviation) {
    const auto table = csv_rows(run({"table", "75", "-x", "12", "--format", "csv"}).out);
    for (int j = 1; j <= 7; j += 3)
        for (int k = 0; k < 7; k += 2) {
            if (!has_zero(j, k)) continue;
            const std::string tone = table[static_cast<std::size_t>(j)][static_cast<std::size_t>(k) + 5];
            const auto back = nlohmann::json::parse(run({"deviation", tone, "-x", "12", "--format", "json"}).out);
            // The tone carries 10 significant digits, and so does the answer.
            EXPECT_NEAR(back["khz"][static_cast<std::size_t>(j - 1)][static_cast<std::size_t>(k)].get<double>(), 75.0,
                        75.0 * 1e-9)
                << tone;
            EXPECT_EQ(back["multiplier"], 12);
            EXPECT_EQ(back["at"], "OSC");
            EXPECT_EQ(back["tone_hz"].get<double>(), number(tone));
        }
    const auto rows = csv_rows(run({"deviation", "1000", "--format", "csv"}).out);
    EXPECT_EQ(rows[0][0], "tone_hz");
    EXPECT_EQ(rows[0][4], "carrier_khz");
    EXPECT_EQ(rows[1][4], "2.404825");  // a 1 kHz tone: the zero itself, in kHz
    EXPECT_EQ(rows[7][7], "");
}

TEST(CliCommands, SpectrumCsvAndJsonAgree) {
    for (const char* tone : {"15000", "31187.300531223682", "440"}) {
        const auto rows = csv_rows(run({"spectrum", "75", tone, "--format", "csv"}).out);
        const auto json = nlohmann::json::parse(run({"spectrum", "75", tone, "--format", "json"}).out);
        EXPECT_EQ(rows[0],
                  (std::vector<std::string>{"deviation_khz", "tone_hz", "order", "offset_hz", "amplitude", "dbc"}));
        ASSERT_EQ(rows.size(), json["lines"].size() + 1);
        EXPECT_NEAR(json["beta"].get<double>(), 75000.0 / number(tone), 1e-9 * json["beta"].get<double>());
        EXPECT_NEAR(json["carson_hz"].get<double>(), 2 * (75000.0 + number(tone)), 1e-9 * json["carson_hz"].get<double>());
        EXPECT_EQ(json["tone_hz"].get<double>(), number(rows[1][1]));
        for (std::size_t i = 0; i < json["lines"].size(); ++i) {
            const auto& line = json["lines"][i];
            EXPECT_EQ(line["order"], static_cast<int>(i));
            EXPECT_EQ(rows[i + 1][0], "75");
            EXPECT_EQ(rows[i + 1][2], std::to_string(i));
            const char* keys[] = {"offset_hz", "amplitude", "dbc"};
            for (std::size_t f = 0; f < 3; ++f) {
                const std::string& field = rows[i + 1][f + 3];
                EXPECT_TRUE(honest(field)) << field;
                EXPECT_EQ(line[keys[f]].get<double>(), number(field)) << keys[f];
            }
        }
        EXPECT_GE(json["lines"].back()["dbc"].get<double>(), -60.0);
    }
}

TEST(CliCommands, TheApproachCountsEveryNullOnTheWay) {
    // 75 kHz with a tone at the carrier's second null: null 2 is the end.
    const auto json = nlohmann::json::parse(run({"approach", "75", "13586.76", "--format", "json"}).out);
    ASSERT_EQ(json["nulls"].size(), 2u);
    EXPECT_NEAR(json["nulls"][0]["index"].get<double>(), 2.404825558, 1e-9);
    EXPECT_NEAR(json["nulls"][1]["deviation_khz"].get<double>(), 75.0, 1e-4);
    // The text lists them by number, and the plot numbers them under it.
    const std::string text = run({"approach", "75", "13586.76"}).out;
    EXPECT_NE(text.find("2 nulls on the way"), std::string::npos) << text;
    EXPECT_NE(text.find("\n   1      2.404826        32.673788\n"), std::string::npos) << text;
    EXPECT_NE(text.find("\n   2      5.520078        74.999976\n"), std::string::npos) << text;
    // Just short of the second null, one.
    EXPECT_EQ(nlohmann::json::parse(run({"approach", "75", "13587", "--format", "json"}).out)["nulls"].size(), 1u);
    // The csv's rows at a null carry its number and an empty level.
    const auto rows = csv_rows(run({"approach", "75", "13586.76", "--format", "csv"}).out);
    EXPECT_EQ(rows[0], (std::vector<std::string>{"deviation_khz", "tone_hz", "order", "index", "at_deviation_khz",
                                                  "dbc", "null"}));
    int seen = 0;
    for (std::size_t i = 1; i < rows.size(); ++i) {
        ASSERT_EQ(rows[i].size(), 7u);
        if (rows[i][6].empty()) {
            EXPECT_TRUE(honest(rows[i][5])) << rows[i][5];
            continue;
        }
        EXPECT_EQ(rows[i][6], std::to_string(++seen));
        EXPECT_EQ(rows[i][5], "");
    }
    EXPECT_EQ(seen, 2);
}

}  // namespace

TEST(CliCommands, ALongBatchGoesOutInBlocksThatMakeTheWholeAndStopsAtAFailedWrite) {
    cli::Request r;
    for (int i = 1; i <= 400; ++i) r.values.push_back({cli::number(i * 1.25), i * 1.25});
    for (cli::Command command : {cli::Command::table, cli::Command::deviation})
        for (cli::Format format : {cli::Format::text, cli::Format::csv, cli::Format::json}) {
            r.command = command;
            r.format = format;
            const auto output = [&r](const cli::Flush& flush) {
                return r.command == cli::Command::table ? cli::table_output(r, flush) : cli::deviation_output(r, flush);
            };
            const std::string whole = output(nullptr);
            std::string written;
            int blocks = 0;
            const std::string rest = output([&](std::string& text) {
                written += text;
                text.clear();
                return ++blocks > 0;
            });
            EXPECT_GE(blocks, 2);
            EXPECT_EQ(written + rest, whole);
            int calls = 0;
            output([&calls](std::string& text) {
                text.clear();
                return ++calls < 0;
            });
            EXPECT_EQ(calls, 1);
        }
}
