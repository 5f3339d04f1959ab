// The null table and the deviation table. Both come from the calculator's
// table of zeros; the text of the null table is the calculator's own screen.
#include "null_tables.h"

#include <charconv>
#include <vector>

#include "json.h"
#include "nuldev.h"
#include "screen_rows.h"

namespace cli {
namespace {

constexpr int NULLS = 7;
constexpr int COMPONENTS = 7;  // the carrier and sidebands 1 to 6
constexpr std::size_t ENTRY_LENGTH = 10;  // the screen's entries for Dev, Mod and Mult
const char* const COLUMNS[] = {"carrier", "first", "second", "third", "fourth", "fifth", "sixth"};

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

// Where the table's frequencies stand: at the deviation meter, or at the
// oscillator ahead of a multiplier chain.
const char* at(const Request& r) { return r.mult.number == 1 ? "DFM" : "OSC"; }

std::string csv_header(const char* given, const char* unit) {
    std::string out = given;
    out += ",null";
    for (const char* name : COLUMNS) out += std::string(",") + name + unit;
    return out + '\n';
}

// A row for each null, each beginning with the values it was worked out from.
void csv_rows(const Grid& g, const std::string& given, std::string& out) {
    for (int j = 0; j < NULLS; ++j) {
        out += given;
        out += static_cast<char>('1' + j);
        for (double v : g[static_cast<std::size_t>(j)]) {
            out += ',';
            if (v >= 0.0) append_number(out, v);
        }
        out += '\n';
    }
}

void json_grid(Json& json, const Grid& g) {
    json.array();
    for (const auto& values : g) {
        json.array();
        for (double v : values) {
            if (v < 0.0) json.null();
            else json.value(v);
        }
        json.end();
    }
    json.end();
}

std::string lines(const std::vector<std::string>& rows, int first, int last) {
    std::string out;
    for (int y = first; y <= last; ++y) out += rows[static_cast<std::size_t>(y - 1)] + '\n';
    return out;
}

// The keys that make the screen's entries: M, % and D, each value then Enter.
std::string entry_keys(const Request& r) {
    std::string keys(1, 'M');
    keys += entry_text(r.mult);
    keys += "\r%";
    keys += entry_text(r.mod);
    keys += "\rD";
    keys += entry_text(r.dev);
    return keys += '\r';
}

// Puts text into row at column x (1-based), padding the row as needed.
void put(std::string& row, int x, const std::string& text) {
    const std::size_t place = static_cast<std::size_t>(x - 1);
    if (row.size() < place + text.size()) row.resize(place + text.size(), ' ');
    row.replace(place, text.size(), text);
}

// The unit of the deviation cells: kHz, or a thousandth of it as often as
// the smallest value needs to show 5 significant digits; its factor from
// kHz, by whole multiplications so that it is the same on every platform.
struct Unit {
    std::string name;
    double factor;
};
Unit deviation_unit(const Grid& g) {
    static const char* const NAMES[] = {"kHz", "Hz", "mHz", "uHz", "nHz", "pHz", "fHz", "aHz", "zHz", "yHz"};
    constexpr int MOST_STEPS = 102;  // 1e306, still finite
    const double smallest = g[0][0];  // null 1 of the carrier is the table's smallest zero
    int steps = 0;
    double factor = 1.0;
    for (; steps < MOST_STEPS && smallest * factor < 0.01; ++steps) factor *= 1000.0;
    if (steps < static_cast<int>(std::size(NAMES))) return {NAMES[steps], factor};
    return {"1e-" + std::to_string(3 * steps) + " kHz", factor};
}

// Decimals for the deviation cells: as many as 6 while the largest value
// still fits the cell's 8 columns.
int deviation_decimals(double largest) {
    int n = 6;
    const std::size_t room = static_cast<std::size_t>(layout::cell(0, 0).width - 1);
    while (n > 0 && fixed(largest, n).size() > room) --n;
    return n;
}

// The screen's empty frame, rows 1 to 24.
const std::vector<std::string>& empty_screen() {
    static const std::vector<std::string> rows = screen_after("");
    return rows;
}

// The screen's empty frame, rows 4 to 23, with the tone's heading and the
// deviations in the cells.
std::string deviation_text(const Grid& g, const Request& r) {
    std::vector<std::string> rows = empty_screen();
    const Unit unit = deviation_unit(g);
    const std::string heading = "  <MULT " + std::to_string(static_cast<int>(r.mult.number)) + "> Deviation (" +
                                unit.name + ") Nulls for TONE of " + number(r.tone.number) + " Hz";
    const std::size_t width = layout::HEADING.width;
    const std::size_t room = width > heading.size() ? width - heading.size() : 0;
    put(rows[layout::HEADING.y - 1], layout::HEADING.x, heading + std::string(room, ' '));
    double largest = 0.0;
    for (const auto& values : g)
        for (double v : values) largest = v > largest ? v : largest;
    const int n = deviation_decimals(largest * unit.factor);
    for (int j = 0; j < NULLS; ++j)
        for (int k = 0; k < COMPONENTS; ++k) {
            const layout::Field place = layout::cell(k, j);
            const double v = g[static_cast<std::size_t>(j)][static_cast<std::size_t>(k)];
            const std::string cell = v < 0.0 ? std::string(static_cast<std::size_t>(place.width), ' ')
                                             : right(fixed(v * unit.factor, n), 8) + ' ';
            put(rows[static_cast<std::size_t>(place.y - 1)], place.x, cell);
        }
    return lines(rows, 4, 23);
}

constexpr std::size_t BLOCK = 1 << 16;  // of output handed to the flush at a time

// Each of the request's values in turn as dev or tone, the answers joined:
// text with a blank line between, csv under one header, json a line each.
std::string for_each_value(const Request& request, Value Request::*slot, const std::string& header,
                           void (*one)(const Request&, std::string&), const Flush& flush) {
    std::string out = request.format == Format::csv ? header : "";
    out.reserve(BLOCK + 2048);  // a csv table takes about 700 bytes, a text one 1700
    Request r = request;
    for (std::size_t i = 0; i < request.values.size(); ++i) {
        r.*slot = request.values[i];
        if (i > 0 && request.format == Format::text) out += '\n';
        one(r, out);
        if (flush && out.size() >= BLOCK && !flush(out)) return out;
    }
    return out;
}

void one_table(const Request& r, std::string& out) {
    if (r.format == Format::text) {
        out += lines(screen_after(entry_keys(r)), 3, 24);
        return;
    }
    const Grid g = grid(frequency_hz, r);
    if (r.format == Format::csv) {
        std::string given;
        for (double v : {r.dev.number, r.mod.number, r.mult.number}) {
            append_number(given, v);
            given += ',';
        }
        csv_rows(g, given + at(r) + ',', out);
        return;
    }
    Json json;
    json.object().key("deviation_khz").value(r.dev.number).key("modulation_percent").value(r.mod.number);
    json.key("effective_deviation_khz").value(effective_deviation(r.dev.number, r.mod.number));
    json.key("multiplier").whole(static_cast<int>(r.mult.number)).key("at").text(at(r)).key("hz");
    json_grid(json, g);
    out += json.end().line();
}

void one_deviation(const Request& r, std::string& out) {
    const Grid g = grid(deviation_khz, r);
    if (r.format == Format::text) {
        out += deviation_text(g, r);
        return;
    }
    if (r.format == Format::csv) {
        csv_rows(g, number(r.tone.number) + ',' + number(r.mult.number) + ',' + at(r) + ',', out);
        return;
    }
    Json json;
    json.object().key("tone_hz").value(r.tone.number).key("multiplier").whole(static_cast<int>(r.mult.number));
    json.key("at").text(at(r)).key("khz");
    json_grid(json, g);
    out += json.end().line();
}

}  // namespace

std::string entry_text(const Value& value) {
    if (value.text.size() <= ENTRY_LENGTH) return value.text;
    char text[32];
    const auto shortest = std::to_chars(text, text + sizeof text, value.number);
    if (static_cast<std::size_t>(shortest.ptr - text) <= ENTRY_LENGTH) return std::string(text, shortest.ptr);
    // The values are 0 to 500: at most 3 digits before the point.
    for (int decimals = static_cast<int>(ENTRY_LENGTH) - 2; decimals >= 0; --decimals) {
        std::string rounded = fixed(value.number, decimals);
        if (rounded.size() <= ENTRY_LENGTH) return rounded;
    }
    return fixed(value.number, 0);
}

std::string table_output(const Request& request, const Flush& flush) {
    return for_each_value(request, &Request::dev,
                          csv_header("deviation_khz,modulation_percent,multiplier,at", "_hz"), one_table, flush);
}

std::string deviation_output(const Request& request, const Flush& flush) {
    return for_each_value(request, &Request::tone, csv_header("tone_hz,multiplier,at", "_khz"), one_deviation,
                          flush);
}

}  // namespace cli
