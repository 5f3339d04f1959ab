// The null table and the deviation table. Both come from the calculator's
// table of zeros; the text of the null table is the calculator's own screen.
#include "null_tables.h"

#include <cstdio>
#include <vector>

#include "nuldev.h"
#include "screen_rows.h"

namespace cli {
namespace {

constexpr int NULLS = 7;
constexpr int COMPONENTS = 7;  // the carrier and sidebands 1 to 6
const char CSV_HEADER[] = "null,carrier,first,second,third,fourth,fifth,sixth\n";

// values[j][k], or a negative number where the table has no zero.
using Grid = std::vector<std::vector<double>>;

Grid grid(double (*value)(double zero, const Request&), const Request& request) {
    Grid g(NULLS, std::vector<double>(COMPONENTS, -1.0));
    for (int j = 0; j < NULLS; ++j)
        for (int k = 0; k < COMPONENTS; ++k)
            if (bessel[j][k] > 0.0) g[j][k] = value(bessel[j][k], request);
    return g;
}

// The modulating frequency of a null, as the screen works it out.
double frequency_hz(double zero, const Request& r) {
    return null_frequency_hz(effective_deviation(r.dev.number, r.mod.number), static_cast<int>(r.mult.number), zero);
}

double deviation_khz(double zero, const Request& r) { return zero * r.tone.number * r.mult.number / 1000; }

std::string csv(const Grid& g) {
    std::string out = CSV_HEADER;
    for (int j = 0; j < NULLS; ++j) {
        out += std::to_string(j + 1);
        for (double v : g[j]) out += v < 0.0 ? std::string(",") : ',' + shortest(v);
        out += '\n';
    }
    return out;
}

nlohmann::ordered_json json_grid(const Grid& g) {
    nlohmann::ordered_json rows = nlohmann::ordered_json::array();
    for (const auto& values : g) {
        nlohmann::ordered_json row = nlohmann::ordered_json::array();
        for (double v : values) row.push_back(v < 0.0 ? nlohmann::ordered_json(nullptr) : nlohmann::ordered_json(v));
        rows.push_back(row);
    }
    return rows;
}

std::string lines(const std::vector<std::string>& rows, int first, int last) {
    std::string out;
    for (int y = first; y <= last; ++y) out += rows[static_cast<std::size_t>(y - 1)] + '\n';
    return out;
}

// The keys that make the screen's entries: M, % and D, each value then Enter.
std::string entry_keys(const Request& r) {
    return "M" + r.mult.text + "\r%" + r.mod.text + "\rD" + r.dev.text + "\r";
}

// Puts text into row at column x (1-based), padding the row as needed.
void put(std::string& row, int x, const std::string& text) {
    const std::size_t at = static_cast<std::size_t>(x - 1);
    if (row.size() < at + text.size()) row.resize(at + text.size(), ' ');
    row.replace(at, text.size(), text);
}

// Decimals for the deviation cells: as many as 4 while the largest value
// still fits the cell's 8 columns.
int deviation_decimals(double largest) {
    int n = 4;
    char text[64];
    while (n > 0 && std::snprintf(text, sizeof text, "%.*f", n, largest) > layout::cell(0, 0).width - 1) --n;
    return n;
}

// The screen's empty frame, rows 4 to 23, with the tone's heading and the
// deviations in the cells.
std::string deviation_text(const Grid& g, const Request& r) {
    std::vector<std::string> rows = screen_after("");
    const std::string heading = "  <MULT " + std::to_string(static_cast<int>(r.mult.number)) +
                                "> Deviation (kHz) Nulls for TONE of " + plain(r.tone.number) + " Hz";
    // At most 72 columns: the tone's text has 23 characters at most.
    const std::size_t width = layout::HEADING.width;
    const std::size_t room = width > heading.size() ? width - heading.size() : 0;
    put(rows[layout::HEADING.y - 1], layout::HEADING.x, heading + std::string(room, ' '));
    double largest = 0.0;
    for (const auto& values : g)
        for (double v : values) largest = v > largest ? v : largest;
    const int n = deviation_decimals(largest);
    for (int j = 0; j < NULLS; ++j)
        for (int k = 0; k < COMPONENTS; ++k) {
            const layout::Field at = layout::cell(k, j);
            char cell[64];
            if (g[j][k] < 0.0)
                std::snprintf(cell, sizeof cell, "%*s", at.width, "");
            else
                std::snprintf(cell, sizeof cell, "%8.*f ", n, g[j][k]);
            put(rows[static_cast<std::size_t>(at.y - 1)], at.x, cell);
        }
    return lines(rows, 4, 23);
}

}  // namespace

std::string table_output(const Request& request) {
    if (request.format == Format::text) return lines(screen_after(entry_keys(request)), 3, 24);
    const Grid g = grid(frequency_hz, request);
    if (request.format == Format::csv) return csv(g);
    nlohmann::ordered_json document;
    document["deviation_khz"] = request.dev.number;
    document["modulation_percent"] = request.mod.number;
    document["effective_deviation_khz"] = effective_deviation(request.dev.number, request.mod.number);
    document["multiplier"] = static_cast<int>(request.mult.number);
    document["hz"] = json_grid(g);
    return json_line(document);
}

std::string deviation_output(const Request& request) {
    const Grid g = grid(deviation_khz, request);
    if (request.format == Format::text) return deviation_text(g, request);
    if (request.format == Format::csv) return csv(g);
    nlohmann::ordered_json document;
    document["tone_hz"] = request.tone.number;
    document["multiplier"] = static_cast<int>(request.mult.number);
    document["khz"] = json_grid(g);
    return json_line(document);
}

}  // namespace cli
