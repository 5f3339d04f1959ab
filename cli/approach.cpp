// The approach to a deviation: J_order over the index, sampled evenly and at
// its exact zeros, as a table, a plot in the terminal and an SVG page.
#include "approach.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "bessel_j.h"
#include "json.h"
#include "picture.h"
#include "spectrum.h"

namespace cli {
namespace {

constexpr int SAMPLES = 400;        // intervals of the table
constexpr int SVG_SAMPLES = 1420;   // of the page's curve, two a pixel
constexpr int PLOT_COLUMNS = 70;
constexpr int PLOT_ROWS = 12;
constexpr double PLOT_BOTTOM = -60.0;
constexpr double SVG_BOTTOM = -80.0;

std::string component(int order) {
    if (order == 0) return "carrier";
    return "sideband " + std::to_string(order);
}

std::string title(const Approach& a) {
    return (a.order == 0 ? std::string("The carrier") : "Sideband " + std::to_string(a.order)) + " while the audio is raised to " + number(a.dev_khz) + " kHz at " +
           number(a.tone_hz) + " Hz";
}

std::string subtitle(const Approach& a) {
    const std::size_t count = a.nulls.size();
    return "modulation index 0 to " + fixed(a.last_index, 4) + ": " + std::to_string(count) +
           (count == 1 ? " null" : " nulls") + " on the way";
}

// The level at an index, -infinity where J is exactly zero.
double level_at(int order, double index) { return level_dbc(bessel_j(order, index)); }

// The level evenly at samples intervals from index 0 to the last, with each
// null among them at its exact index.
std::vector<ApproachPoint> sampled(const Approach& a, int samples) {
    std::vector<ApproachPoint> points;
    std::size_t next_null = 0;
    for (int i = 0; i <= samples; ++i) {
        const double index = a.last_index * i / samples;
        for (; next_null < a.nulls.size() && a.nulls[next_null] <= index; ++next_null) {
            if (a.nulls[next_null] == index) continue;  // the sample is the null itself
            points.push_back({a.nulls[next_null], -std::numeric_limits<double>::infinity(),
                              static_cast<int>(next_null + 1)});
        }
        const bool is_null = next_null > 0 && a.nulls[next_null - 1] == index;
        points.push_back({index, is_null ? -std::numeric_limits<double>::infinity() : level_at(a.order, index),
                          is_null ? static_cast<int>(next_null) : 0});
    }
    return points;
}

std::string csv_output(const Approach& a) {
    std::string out = "deviation_khz,tone_hz,order,index,at_deviation_khz,dbc,null\n";
    const std::string given = number(a.dev_khz) + ',' + number(a.tone_hz) + ',' + std::to_string(a.order) + ',';
    for (const ApproachPoint& p : a.points) {
        out += given + number(p.index) + ',' + number(deviation_at(a, p.index)) + ',';
        if (std::isfinite(p.dbc)) out += number(p.dbc);
        out += ',';
        if (p.null_number > 0) out += std::to_string(p.null_number);
        out += '\n';
    }
    return out;
}

std::string json_output(const Approach& a) {
    Json json;
    json.object().key("deviation_khz").value(a.dev_khz).key("tone_hz").value(a.tone_hz);
    json.key("order").whole(a.order).key("last_index").value(a.last_index);
    json.key("nulls").array();
    for (std::size_t i = 0; i < a.nulls.size(); ++i)
        json.object().key("null").whole(static_cast<long long>(i) + 1).key("index").value(a.nulls[i])
            .key("deviation_khz").value(deviation_at(a, a.nulls[i])).end();
    json.end().key("points").array();
    for (const ApproachPoint& p : a.points) {
        json.object().key("index").value(p.index).key("deviation_khz").value(deviation_at(a, p.index)).key("dbc");
        if (std::isfinite(p.dbc)) json.value(p.dbc);
        else json.null();  // a null: json has no -infinity
        json.end();
    }
    return json.end().end().line();
}

// The list of nulls under the plot and in the text.
std::string null_list(const Approach& a) {
    if (a.nulls.empty()) return "No null of the " + component(a.order) + " on the way.\n";
    std::string out = "Null   Index        Deviation (kHz)\n";
    for (std::size_t i = 0; i < a.nulls.size(); ++i)
        out += right(std::to_string(i + 1), 4) + "   " + right(fixed(a.nulls[i], 6), 11) + "  " +
               right(fixed(deviation_at(a, a.nulls[i]), 6), 15) + '\n';
    return out;
}

std::string text_output(const Approach& a, bool utf8) {
    // A column's level at its middle; where the nulls crowd, the highest of
    // several across it, so that the plot shows the peaks between them.
    const bool sparse = a.nulls.size() * 3 <= PLOT_COLUMNS;
    const int per_column = sparse ? 1 : 16;
    std::vector<double> heights;
    std::string marks(PLOT_COLUMNS, ' ');
    const double step = a.last_index / PLOT_COLUMNS;
    for (int c = 0; c < PLOT_COLUMNS; ++c) {
        double dbc = -std::numeric_limits<double>::infinity();
        for (int i = 0; i < per_column; ++i) dbc = std::max(dbc, level_at(a.order, (c + (i + 0.5) / per_column) * step));
        heights.push_back(dbc > PLOT_BOTTOM ? 1 - dbc / PLOT_BOTTOM : 0);
    }
    // Each null's number under its column, where it does not run into the
    // last; the column itself emptied while the nulls are a few columns apart.
    std::size_t free_from = 0;
    for (std::size_t i = 0; i < a.nulls.size(); ++i) {
        const std::size_t column = std::min<std::size_t>(PLOT_COLUMNS - 1, static_cast<std::size_t>(a.nulls[i] / step));
        const std::string label = std::to_string(i + 1);
        if (sparse) heights[column] = 0;
        if (column < free_from || column + label.size() > PLOT_COLUMNS) continue;
        marks.replace(column, label.size(), label);
        free_from = column + label.size() + 1;
    }
    std::string out = title(a) + "\n" + subtitle(a) + "\n\n";
    out += dbc_chart(heights, PLOT_ROWS, -PLOT_BOTTOM / PLOT_ROWS, utf8);
    std::string numbered = "  nulls  " + marks;
    out += numbered.erase(numbered.find_last_not_of(' ') + 1) + '\n';
    std::string axis(9 + PLOT_COLUMNS, ' ');
    const std::string high = "index " + fixed(a.last_index, 2);
    axis[9] = '0';
    axis.replace(axis.size() - high.size(), high.size(), high);
    out += axis + "\n\n" + null_list(a);
    return out;
}

// The nulls' marks: a line down the plot while they stand apart, a tick at
// its top where they crowd; each numbered where its label clears the last.
void mark_nulls(SvgPage& page, const Approach& a) {
    const bool apart = a.nulls.size() < 2 || page.x(a.nulls[1]) - page.x(a.nulls[0]) >= 8;
    double free_from = -1e9;
    for (std::size_t i = 0; i < a.nulls.size(); ++i) {
        const double at = page.x(a.nulls[i]);
        page.line(at, page.top(), at, apart ? SvgPage::BOTTOM : page.top() + 6,
                  "stroke=\"#d02020\" stroke-dasharray=\"2 3\"");
        const std::string label = std::to_string(i + 1);
        const double half = SvgPage::CHARACTER_WIDTH * static_cast<double>(label.size()) / 2;
        if (at - half < free_from) continue;
        page.text(at, page.top() - 4, label, "text-anchor=\"middle\" fill=\"#d02020\" font-weight=\"bold\"");
        free_from = at + half + SvgPage::CHARACTER_WIDTH;
    }
}

std::string svg_output(const Approach& a) {
    SvgPage page(title(a), subtitle(a), SVG_BOTTOM);
    page.x_axis(0, a.last_index, 1, "modulation index (deviation / tone)");
    std::string points;
    for (const ApproachPoint& p : sampled(a, SVG_SAMPLES))
        points += coordinate(page.x(p.index)) + ',' + coordinate(page.y(p.dbc)) + ' ';
    points.pop_back();
    page.raw("<polyline fill=\"none\" stroke=\"#1f5fbf\" stroke-width=\"1.5\" points=\"" + points + "\"/>");
    mark_nulls(page, a);
    return page.finish();
}

}  // namespace

double deviation_at(const Approach& a, double index) { return index * a.tone_hz / 1000.0; }

Approach approach(double dev_khz, double tone_hz, int order) {
    Approach a{dev_khz, tone_hz, order, modulation_index(dev_khz, tone_hz), {}, {}};
    for (int m = 1;; ++m) {
        const double zero = bessel_zero(order, m);
        if (zero > a.last_index) break;
        a.nulls.push_back(zero);
    }
    a.points = sampled(a, SAMPLES);
    return a;
}

std::string approach_output(const Approach& a, Format format) {
    switch (format) {
        case Format::csv: return csv_output(a);
        case Format::json: return json_output(a);
        case Format::svg: return svg_output(a);
        default: return text_output(a, utf8_locale());
    }
}

}  // namespace cli
