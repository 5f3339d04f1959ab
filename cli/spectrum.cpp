// The spectrum of a tone-modulated FM signal: J_n(beta) for the carrier and
// each sideband pair, from std::cyl_bessel_j.
#include "spectrum.h"

#include <cmath>
#include <cstdio>
#include <limits>

namespace cli {
namespace {

constexpr int BAR_WIDTH = 30;  // the text bar's columns for 0 to -60 dBc

double level_dbc(double amplitude) {
    if (amplitude == 0.0) return -std::numeric_limits<double>::infinity();
    return 20.0 * std::log10(std::fabs(amplitude));
}

// The fewest sideband pairs k with J0^2 + 2 (J1^2 + ... + Jk^2) >= 0.99.
int pairs_for_99_percent(double beta) {
    double power = bessel_j(0, beta) * bessel_j(0, beta);
    int k = 0;
    // The sum tends to 1, so this ends; the bound only guards against a
    // rounding that stops it just short.
    const int bound = static_cast<int>(beta) + 1000;
    while (power < 0.99 && k < bound) {
        ++k;
        const double j = bessel_j(k, beta);
        power += 2.0 * j * j;
    }
    return k;
}

std::string text_number(const char* format, double value) {
    char text[64];
    std::snprintf(text, sizeof text, format, value);
    return text;
}

std::string bar(double dbc) {
    if (!(dbc > FLOOR_DBC)) return "";
    const double fraction = dbc >= 0.0 ? 1.0 : (dbc - FLOOR_DBC) / -FLOOR_DBC;
    return std::string(static_cast<std::size_t>(std::lround(fraction * BAR_WIDTH)), '#');
}

std::string text_output(const Spectrum& s, double dev_khz, double tone_hz) {
    std::string out = "FM spectrum of " + plain(dev_khz) + " kHz deviation with a tone of " +
                      plain(tone_hz) + " Hz\n";
    out += "Modulation index " + text_number("%.6f", s.beta) + "\n";
    out += "Carson bandwidth " + text_number("%.3f", s.carson_hz) + " Hz, 99 % power bandwidth " +
           text_number("%.3f", s.bandwidth_99_hz) + " Hz\n\n";
    out += "Order    Offset (Hz)    Amplitude      dBc  Level, 0 to -60 dBc\n";
    for (const Line& line : s.lines) {
        char row[96];
        std::snprintf(row, sizeof row, "%5d %14.3f %12.8f %8.2f  |", line.order, line.offset_hz, line.amplitude,
                      line.dbc);
        out += row;
        out += bar(line.dbc);
        out += '\n';
    }
    return out;
}

std::string csv_output(const Spectrum& s) {
    std::string out = "order,offset_hz,amplitude,dbc\n";
    for (const Line& line : s.lines) {
        out += std::to_string(line.order) + ',' + shortest(line.offset_hz) + ',' + shortest(line.amplitude) + ',';
        if (std::isfinite(line.dbc)) out += shortest(line.dbc);  // empty at an exact zero
        out += '\n';
    }
    return out;
}

std::string json_output(const Spectrum& s) {
    nlohmann::ordered_json lines = nlohmann::ordered_json::array();
    for (const Line& line : s.lines) {
        nlohmann::ordered_json item;
        item["order"] = line.order;
        item["offset_hz"] = line.offset_hz;
        item["amplitude"] = line.amplitude;
        item["dbc"] = std::isfinite(line.dbc) ? nlohmann::ordered_json(line.dbc) : nullptr;  // null at an exact zero
        lines.push_back(item);
    }
    nlohmann::ordered_json document;
    document["beta"] = s.beta;
    document["carson_hz"] = s.carson_hz;
    document["bandwidth_99_hz"] = s.bandwidth_99_hz;
    document["lines"] = lines;
    return json_line(document);
}

}  // namespace

double modulation_index(double dev_khz, double tone_hz) { return dev_khz * 1000.0 / tone_hz; }

double bessel_j(int n, double x) { return std::cyl_bessel_j(static_cast<double>(n), x); }

Spectrum spectrum(double dev_khz, double tone_hz) {
    Spectrum s;
    s.beta = modulation_index(dev_khz, tone_hz);
    s.carson_hz = 2.0 * (dev_khz * 1000.0 + tone_hz);
    s.bandwidth_99_hz = 2.0 * pairs_for_99_percent(s.beta) * tone_hz;
    // Past order beta, |J_n(beta)| falls with every order: once a line there
    // is below the floor, every later one is too.
    std::vector<Line> lines;
    std::size_t kept = 1;  // the carrier is always shown
    for (int n = 0;; ++n) {
        const double amplitude = bessel_j(n, s.beta);
        const Line line{n, n * tone_hz, amplitude, level_dbc(amplitude)};
        if (n > s.beta && line.dbc < FLOOR_DBC) break;
        lines.push_back(line);
        if (line.dbc >= FLOOR_DBC) kept = lines.size();
    }
    lines.resize(kept);
    s.lines = lines;
    return s;
}

std::string spectrum_output(const Spectrum& result, double dev_khz, double tone_hz, Format format) {
    switch (format) {
        case Format::csv: return csv_output(result);
        case Format::json: return json_output(result);
        default: return text_output(result, dev_khz, tone_hz);
    }
}

}  // namespace cli
