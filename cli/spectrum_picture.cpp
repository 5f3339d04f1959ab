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

constexpr double PLOT_TOP = 100;  // below the bandwidths' brackets
const char* const CARRIER_COLOUR = "#d02020";
const char* const LINE_COLOUR = "#1f5fbf";
const char* const BANDWIDTH_COLOUR = "#7a3fb0";

// A bandwidth as a bracket above the plot, its name over the middle, and its
// edges down through the plot.
void mark_bandwidth(SvgPage& page, double half_hz, double at_y, const std::string& name, const std::string& dash) {
    const std::string stroke = std::string("stroke=\"") + BANDWIDTH_COLOUR + "\"";
    for (double side : {-1.0, 1.0}) {
        const double x = page.x(side * half_hz);
        page.line(x, at_y - 4, x, at_y + 4, stroke);
        page.line(x, at_y, x, SvgPage::BOTTOM, std::string(stroke).append(" stroke-dasharray=\"").append(dash) + "\"");
    }
    page.line(page.x(-half_hz), at_y, page.x(half_hz), at_y, stroke);
    page.text(page.x(0), at_y - 4, name, "text-anchor=\"middle\" fill=\"" + std::string(BANDWIDTH_COLOUR) + "\"");
}

std::string circle(double x, double y, const char* colour) {
    return "<circle cx=\"" + coordinate(x) + "\" cy=\"" + coordinate(y) + "\" r=\"3\" fill=\"none\" stroke=\"" +
           colour + "\"/>";
}

// The carrier's level and what the circles mean, under the plot.
void legend(SvgPage& page, const Line& carrier, bool any_null) {
    const double y = SvgPage::HEIGHT - 12;
    const std::string colour = std::string("fill=\"") + CARRIER_COLOUR + "\"";
    if (is_null(carrier)) page.raw(circle(SvgPage::LEFT + 4, y - 4, CARRIER_COLOUR));
    else
        page.line(SvgPage::LEFT + 4, y + 2, SvgPage::LEFT + 4, y - 10,
                  "stroke=\"" + std::string(CARRIER_COLOUR) + "\" stroke-width=\"3\"");
    page.text(SvgPage::LEFT + 12, y, "carrier " + fixed(carrier.dbc, 1) + " dBc", colour);
    if (!any_null) return;
    page.raw(circle(SvgPage::RIGHT - 150, y - 4, LINE_COLOUR));
    page.text(SvgPage::RIGHT - 142, y, "a null: below -60 dBc", "");
}

// One line of the spectrum at x: its bar above the page's bottom, a circle
// at the bottom when it is a null.
void draw_line(SvgPage& page, const Line& line, double at, double bottom, double width, const char* colour) {
    if (line.dbc > bottom)
        page.line(at, SvgPage::BOTTOM, at, page.y(line.dbc),
                  "stroke=\"" + std::string(colour) + "\" stroke-width=\"" + coordinate(width) + "\"");
    if (is_null(line)) page.raw(circle(at, SvgPage::BOTTOM - 4, colour));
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
    SvgPage page(title(s), subtitle(s), bottom, PLOT_TOP);
    const int last = static_cast<int>(s.lines.size()) - 1;
    const double reach = std::max({last * s.tone_hz, s.carson_hz / 2, s.bandwidth_99_hz / 2, s.tone_hz}) * 1.08;
    const double scale = reach >= 10000 ? 1000 : 1;
    page.x_axis(-reach, reach, scale, std::string("offset from the carrier (") + (scale > 1 ? "kHz" : "Hz") + ")");
    mark_bandwidth(page, s.carson_hz / 2, 66, "Carson " + frequency_text(s.carson_hz), "6 4");
    mark_bandwidth(page, s.bandwidth_99_hz / 2, 88, "99 % " + frequency_text(s.bandwidth_99_hz), "2 3");
    const double spacing = (SvgPage::RIGHT - SvgPage::LEFT) * s.tone_hz / (2 * reach);
    const double width = std::clamp(spacing * 0.5, 0.6, 4.0);
    bool any_null = false;
    for (int n = -last; n <= last; ++n) {
        any_null = any_null || is_null(line_of(s, n));
        if (n != 0) draw_line(page, line_of(s, n), page.x(n * s.tone_hz), bottom, width, LINE_COLOUR);
    }
    // The carrier last, over its neighbours where they crowd.
    draw_line(page, s.lines[0], page.x(0), bottom, std::max(width, 1.5), CARRIER_COLOUR);
    legend(page, s.lines[0], any_null);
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
    std::string out = title(s) + "\n" + subtitle(s) + "\n\n";
    out += dbc_chart(heights, plot_rows, DB_PER_ROW, utf8);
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
