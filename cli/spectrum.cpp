// The spectrum of a tone-modulated FM signal: J_n(beta) for the carrier and
// each sideband pair, and its text, csv and json.
#include "spectrum.h"

#include <cmath>
#include <limits>

#include "json.h"
#include "spectrum_picture.h"

namespace cli {
namespace {

constexpr int BAR_WIDTH = 30;  // the text bar's columns for 0 to -60 dBc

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

std::string bar(double dbc) {
    if (!(dbc > FLOOR_DBC)) return "";
    const double fraction = dbc >= 0.0 ? 1.0 : (dbc - FLOOR_DBC) / -FLOOR_DBC;
    return std::string(static_cast<std::size_t>(std::lround(fraction * BAR_WIDTH)), '#');
}

std::string text_output(const Spectrum& s) {
    std::string out = "FM spectrum of " + number(s.dev_khz) + " kHz deviation with a tone of " + number(s.tone_hz) +
                      " Hz\n";
    out += "Modulation index " + fixed(s.beta, 6) + "\n";
    out += "Carson bandwidth " + fixed(s.carson_hz, 3) + " Hz, 99 % power bandwidth " + fixed(s.bandwidth_99_hz, 3) +
           " Hz\n\n";
    out += "Order    Offset (Hz)    Amplitude      dBc  Level, 0 to -60 dBc\n";
    for (const Line& line : s.lines) {
        out += right(std::to_string(line.order), 5) + ' ' + right(fixed(line.offset_hz, 3), 14) + ' ' +
               right(fixed(line.amplitude, 8), 12) + ' ' + right(fixed(line.dbc, 2), 8) + "  |" + bar(line.dbc) + '\n';
    }
    return out;
}

std::string csv_output(const Spectrum& s) {
    std::string out = "deviation_khz,tone_hz,order,offset_hz,amplitude,dbc\n";
    const std::string given = number(s.dev_khz) + ',' + number(s.tone_hz) + ',';
    for (const Line& line : s.lines) {
        out += given + std::to_string(line.order) + ',' + number(line.offset_hz) + ',' + number(line.amplitude) + ',';
        if (std::isfinite(line.dbc)) out += number(line.dbc);  // empty at an exact zero
        out += '\n';
    }
    return out;
}

std::string json_output(const Spectrum& s) {
    Json json;
    json.object().key("deviation_khz").value(s.dev_khz).key("tone_hz").value(s.tone_hz);
    json.key("beta").value(s.beta).key("carson_hz").value(s.carson_hz).key("bandwidth_99_hz").value(s.bandwidth_99_hz);
    json.key("lines").array();
    for (const Line& line : s.lines) {
        json.object().key("order").whole(line.order).key("offset_hz").value(line.offset_hz);
        json.key("amplitude").value(line.amplitude).key("dbc");
        if (std::isfinite(line.dbc)) json.value(line.dbc);
        else json.null();  // an exact zero: json has no -infinity
        json.end();
    }
    return json.end().end().line();
}

}  // namespace

double modulation_index(double dev_khz, double tone_hz) { return dev_khz * 1000.0 / tone_hz; }

bool index_within_limit(double dev_khz, double tone_hz) { return dev_khz * 1000.0 <= MAX_INDEX * tone_hz; }

double level_dbc(double amplitude) {
    if (amplitude == 0.0) return -std::numeric_limits<double>::infinity();
    return 20.0 * std::log10(std::fabs(amplitude));
}

Spectrum spectrum(double dev_khz, double tone_hz) {
    Spectrum s;
    s.dev_khz = dev_khz;
    s.tone_hz = tone_hz;
    s.beta = modulation_index(dev_khz, tone_hz);
    s.carson_hz = 2.0 * (dev_khz * 1000.0 + tone_hz);
    s.bandwidth_99_hz = 2.0 * pairs_for_99_percent(s.beta) * tone_hz;
    // Past order beta, |J_n(beta)| falls with every order: once a line there
    // is below the floor, every later one is too.
    std::size_t kept = 1;  // the carrier is always shown
    for (int n = 0;; ++n) {
        const double amplitude = bessel_j(n, s.beta);
        const Line line{n, n * tone_hz, amplitude, level_dbc(amplitude)};
        if (n > s.beta && line.dbc < FLOOR_DBC) break;
        s.lines.push_back(line);
        if (line.dbc >= FLOOR_DBC) kept = s.lines.size();
    }
    s.lines.resize(kept);
    return s;
}

std::string spectrum_output(const Spectrum& result, Format format) {
    switch (format) {
        case Format::csv: return csv_output(result);
        case Format::json: return json_output(result);
        case Format::svg: return spectrum_svg(result);
        case Format::plot: return spectrum_plot(result);
        default: return text_output(result);
    }
}

}  // namespace cli
