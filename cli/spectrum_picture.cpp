// Both sides of the spectrum, the carrier in the middle, as an analyser
// draws them: the lines' heights in dBc, the bandwidths and the nulls marked.
#include "spectrum_picture.h"

#include <algorithm>
#include <cmath>

#include "formats.h"
#include "picture.h"

namespace cli {
namespace {

constexpr int PLOT_COLUMNS = 70;  // beside the 9 of the scale, within 80
constexpr double DB_PER_ROW = 5.0;

// A frequency for a label: in kHz from 10 kHz up, in Hz below.
std::string frequency_text(double hz) {
    if (std::fabs(hz) >= 10000) return number(std::round(hz / 100) / 10) + " kHz";
    return number(std::round(hz * 10) / 10) + " Hz";
}

std::string title(const Spectrum& s) {
    return "FM spectrum: " + number(s.dev_khz) + " kHz deviation, tone " + number(s.tone_hz) + " Hz";
}

std::string subtitle(const Spectrum& s) {
    return "modulation index " + fixed(s.beta, 4) + "; bandwidths: Carson " + frequency_text(s.carson_hz) +
           ", 99 % power " + frequency_text(s.bandwidth_99_hz);
}

// The line of order n, either side: the same level.
const Line& line_of(const Spectrum& s, int n) { return s.lines[static_cast<std::size_t>(n < 0 ? -n : n)]; }

bool is_null(const Line& line) { return !(line.dbc >= FLOOR_DBC); }

void mark_bandwidth(SvgPage& page, double half_hz, double label_y, const std::string& name, const std::string& dash) {
    for (double side : {-1.0, 1.0})
        page.line(page.x(side * half_hz), SvgPage::TOP, page.x(side * half_hz), SvgPage::BOTTOM,
                  "stroke=\"#7a3fb0\" stroke-dasharray=\"" + dash + "\"");
    page.line(page.x(-half_hz), label_y, page.x(half_hz), label_y, "stroke=\"#7a3fb0\"");
    page.text(page.x(0) + 4, label_y - 3, name, "fill=\"#7a3fb0\"");
}

}  // namespace

double picture_bottom(const Spectrum& s) {
    double lowest = 0;
    for (const Line& line : s.lines) lowest = std::min(lowest, line.dbc);
    const double rounded = std::floor(lowest / 10) * 10;
    return std::max(PICTURE_FLOOR_DBC, std::min(FLOOR_DBC, rounded));
}

std::string spectrum_svg(const Spectrum& s) {
    const double bottom = picture_bottom(s);
    SvgPage page(title(s), subtitle(s), bottom);
    const int last = static_cast<int>(s.lines.size()) - 1;
    const double reach = std::max({last * s.tone_hz, s.carson_hz / 2, s.bandwidth_99_hz / 2, s.tone_hz}) * 1.08;
    const double scale = reach >= 10000 ? 1000 : 1;
    page.x_axis(-reach, reach, scale, std::string("offset from the carrier (") + (scale > 1 ? "kHz" : "Hz") + ")");
    mark_bandwidth(page, s.carson_hz / 2, SvgPage::TOP + 10, "Carson " + frequency_text(s.carson_hz), "6 4");
    mark_bandwidth(page, s.bandwidth_99_hz / 2, SvgPage::TOP + 26, "99 % " + frequency_text(s.bandwidth_99_hz), "2 3");
    const double spacing = (SvgPage::RIGHT - SvgPage::LEFT) * s.tone_hz / (2 * reach);
    const double width = std::clamp(spacing * 0.5, 0.6, 4.0);
    for (int n = -last; n <= last; ++n) {
        const Line& line = line_of(s, n);
        const double at = page.x(n * s.tone_hz);
        const std::string colour = n == 0 ? "#d02020" : "#1f5fbf";
        if (line.dbc > bottom)
            page.line(at, SvgPage::BOTTOM, at, page.y(line.dbc),
                      "stroke=\"" + colour + "\" stroke-width=\"" + coordinate(width) + "\"");
        if (is_null(line))
            page.raw("<circle cx=\"" + coordinate(at) + "\" cy=\"" + coordinate(SvgPage::BOTTOM - 4) +
                     "\" r=\"3\" fill=\"none\" stroke=\"" + colour + "\"/>");
    }
    const Line& carrier = s.lines[0];
    page.text(page.x(0) + 6, std::max(SvgPage::TOP + 44, page.y(carrier.dbc) - 6),
              "carrier " + fixed(carrier.dbc, 1) + " dBc", "fill=\"#d02020\"");
    page.raw("<circle cx=\"" + coordinate(SvgPage::RIGHT - 190) + "\" cy=\"" + coordinate(SvgPage::HEIGHT - 16) +
             "\" r=\"3\" fill=\"none\" stroke=\"#1f5fbf\"/>");
    page.text(SvgPage::RIGHT - 182, SvgPage::HEIGHT - 12, "a null: below -60 dBc", "");
    return page.finish();
}

std::string spectrum_plot(const Spectrum& s, bool utf8) {
    const double bottom = picture_bottom(s);
    const int last = static_cast<int>(s.lines.size()) - 1;
    const int lines = 2 * last + 1;
    // One column a line, a blank between while they fit; past 70 lines each
    // column shows the strongest of those it covers.
    const int per_column = (lines + PLOT_COLUMNS - 1) / PLOT_COLUMNS;
    const bool gaps = lines * 2 - 1 <= PLOT_COLUMNS;
    std::vector<double> heights;
    std::string marks;
    int carrier_column = 0;
    for (int first = -last; first <= last; first += per_column) {
        double strongest = -1e300;
        bool has_carrier = false;
        for (int n = first; n < first + per_column && n <= last; ++n) {
            strongest = std::max(strongest, line_of(s, n).dbc);
            has_carrier = has_carrier || n == 0;
        }
        if (gaps && !heights.empty()) {
            heights.push_back(0);
            marks += ' ';
        }
        if (has_carrier) carrier_column = static_cast<int>(heights.size());
        heights.push_back(strongest > bottom ? 1 - strongest / bottom : 0);
        marks += strongest < FLOOR_DBC ? '*' : has_carrier ? '^' : ' ';
    }
    const int plot_rows = static_cast<int>(std::lround(-bottom / DB_PER_ROW));
    const std::vector<std::string> rows = bar_rows(heights, plot_rows, utf8);
    std::string out = title(s) + "\n" + subtitle(s) + "\n\n";
    for (int r = 0; r < plot_rows; ++r) {
        const double top_of_row = -DB_PER_ROW * r;
        const bool labelled = r % 2 == 0;
        out += (labelled ? right(fixed(top_of_row, 0), 4) + " dBc" : std::string(8, ' ')) + '|' +
               rows[static_cast<std::size_t>(r)];
        out.erase(out.find_last_not_of(' ') + 1);
        out += '\n';
    }
    out += std::string(8, ' ') + '+' + std::string(heights.size(), '-') + '\n';
    std::string marked = std::string(9, ' ') + marks;
    out += marked.erase(marked.find_last_not_of(' ') + 1) + '\n';
    // The offsets at both ends and the carrier's 0 between.
    const int width = static_cast<int>(heights.size());
    std::string axis(static_cast<std::size_t>(9 + width + 12), ' ');
    const std::string low = frequency_text(-last * s.tone_hz);
    std::string high(1, '+');
    high += frequency_text(last * s.tone_hz);
    axis.replace(9, low.size(), low);
    if (last > 0) axis.replace(static_cast<std::size_t>(9 + width) - high.size(), high.size(), high);
    const std::size_t zero = 9 + static_cast<std::size_t>(carrier_column);
    if (zero > 9 + low.size() && zero + 1 < static_cast<std::size_t>(9 + width) - high.size()) axis[zero] = '0';
    out += axis.erase(axis.find_last_not_of(' ') + 1) + '\n';
    out += "\n^ the carrier, * a null (a line below -60 dBc)\nEach column ";
    out += per_column > 1 ? "the strongest of " + std::to_string(per_column) + " lines, " : "one line, ";
    out += frequency_text(s.tone_hz * per_column) + " apart\n";
    return out;
}

std::string spectrum_plot(const Spectrum& s) { return spectrum_plot(s, utf8_locale()); }

}  // namespace cli
