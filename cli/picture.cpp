// The pictures' shared pieces: SVG by hand (a page of lines and text, nothing
// external), bar columns of block characters.
#include "picture.h"

#include <cmath>
#include <cstdlib>

#include "formats.h"

namespace cli {
namespace {

// The blocks of one to eight eighths, in UTF-8.
const char* const EIGHTHS[] = {"\u2581", "\u2582", "\u2583", "\u2584", "\u2585", "\u2586", "\u2587", "\u2588"};

// Lowercases ASCII letters by hand, so the result does not depend on the C locale; "en_US.UTF-8"
// and "C.utf8" both match.
bool names_utf8(const char* locale) {
    std::string text = locale;
    for (char& c : text) c = static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
    return text.find("utf-8") != std::string::npos || text.find("utf8") != std::string::npos;
}

}  // namespace

// The first variable that is set and not empty decides alone: LC_ALL=C gives false even when LANG
// names UTF-8.
bool utf8_locale() {
    for (const char* name : {"LC_ALL", "LC_CTYPE", "LANG"}) {
        const char* value = std::getenv(name);
        if (value && *value) return names_utf8(value);
    }
    return false;
}

// Heights are fractions of the full chart, clamped to 0 to 1 and rounded to eighths of a row. A
// height of 0.5 over 3 rows is 12 eighths: the bottom row is full, the middle one gets the half
// block and the top one a space. Without UTF-8 a cell at least half full becomes '#'.
std::vector<std::string> bar_rows(const std::vector<double>& heights, int rows, bool utf8) {
    std::vector<std::string> out(static_cast<std::size_t>(rows));
    for (double h : heights) {
        const double clamped = h < 0 ? 0 : h > 1 ? 1 : h;
        const long eighths = std::lround(clamped * rows * 8);
        for (int r = 0; r < rows; ++r) {
            // row r from the top holds eighths (rows - 1 - r) * 8 to (rows - r) * 8
            const long in_row = eighths - static_cast<long>(rows - 1 - r) * 8;
            std::string& row = out[static_cast<std::size_t>(r)];
            if (!utf8) row += in_row >= 4 ? '#' : ' ';
            else if (in_row <= 0) row += ' ';
            else row += EIGHTHS[in_row >= 8 ? 7 : in_row - 1];
        }
    }
    return out;
}

std::string dbc_chart(const std::vector<double>& heights, int rows, double db_per_row, bool utf8) {
    const std::vector<std::string> bars = bar_rows(heights, rows, utf8);
    std::string out;
    for (int r = 0; r < rows; ++r) {
        std::string row = (r % 2 == 0 ? right(fixed(-db_per_row * r, 0), 4) + " dBc" : std::string(8, ' ')) + '|' +
                          bars[static_cast<std::size_t>(r)];
        // Trailing spaces are cut; the '|' in each row guarantees that the search finds a
        // character.
        out += row.erase(row.find_last_not_of(' ') + 1) + '\n';
    }
    return out + std::string(8, ' ') + '+' + std::string(heights.size(), '-') + '\n';
}

// Gives the smallest of 1, 2, 5 or 10 times a power of ten that reaches the reduced rough step.
// For range 17 and count 8, 2.125 becomes about 1.59, so the step is 2 and not 5. The range must
// be positive for the logarithm.
double tick_step(double range, int count) {
    // A quarter short of the rough step still gives no more than a third
    // more ticks, and keeps 2 from jumping to 5 for a hair.
    const double rough = range / count * 0.75;
    const double power = std::pow(10.0, std::floor(std::log10(rough)));
    for (double m : {1.0, 2.0, 5.0})
        if (m * power >= rough) return m * power;
    return 10.0 * power;
}

// Escapes one input character at a time, so an entity just written is not escaped again, and UTF-8
// bytes pass through unchanged.
std::string xml_text(const std::string& text) {
    std::string out;
    for (char c : text) {
        if (c == '&') out += "&amp;";
        else if (c == '<') out += "&lt;";
        else if (c == '>') out += "&gt;";
        else if (c == '"') out += "&quot;";
        else out += c;
    }
    return out;
}

std::string coordinate(double value) { return fixed(value, 1); }

// Draws all but the x axis and leaves the svg element open for finish(). The y() calls here rely
// on bottom_dbc_ and top_, already set by the initializer list.
SvgPage::SvgPage(const std::string& title, const std::string& subtitle, double bottom_dbc, double top)
    : out_("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
           "<svg xmlns=\"http://www.w3.org/2000/svg\" version=\"1.1\" width=\"800\" height=\"400\" "
           "viewBox=\"0 0 800 400\" font-family=\"sans-serif\" font-size=\"12\">\n"),
      bottom_dbc_(bottom_dbc),
      top_(top) {
    out_ += "<title>" + xml_text(title) + "</title>\n";
    out_ += "<rect x=\"0\" y=\"0\" width=\"800\" height=\"400\" fill=\"white\"/>\n";
    text(WIDTH / 2, 22, title, "text-anchor=\"middle\" font-size=\"15\" font-weight=\"bold\"");
    text(WIDTH / 2, 40, subtitle, "text-anchor=\"middle\"");
    // The small tolerance keeps the line at the bottom level despite rounding; a bottom of -60
    // gives seven lines, 0 to -60.
    for (int step = 0; -10.0 * step >= bottom_dbc - 1e-9; ++step) {
        const double dbc = -10.0 * step;
        line(LEFT, y(dbc), RIGHT, y(dbc), "stroke=\"#dddddd\"");
        text(LEFT - 6, y(dbc) + 4, fixed(dbc, 0), "text-anchor=\"end\"");
    }
    text(18, (top_ + BOTTOM) / 2, "dBc",
         "text-anchor=\"middle\" transform=\"rotate(-90 18 " + coordinate((top_ + BOTTOM) / 2) + ")\"");
    line(LEFT, top_, LEFT, BOTTOM, "stroke=\"black\"");
    line(LEFT, BOTTOM, RIGHT, BOTTOM, "stroke=\"black\"");
}

// Stores the range that x() maps by, so it must run before any x() call, with x_high above x_low.
// Steps are chosen in label units: -20000 to 20000 with scale 1000 gives a step of 5000 and labels
// from -20 to 20.
void SvgPage::x_axis(double x_low, double x_high, double scale, const std::string& name) {
    x_low_ = x_low;
    x_high_ = x_high;
    const double step = tick_step((x_high - x_low) / scale, 8) * scale;
    const long first = std::lround(std::ceil(x_low / step - 1e-9));
    for (long n = first; n * step <= x_high + step * 1e-9; ++n) {
        const double at = n == 0 ? 0.0 : n * step;
        line(x(at), BOTTOM, x(at), BOTTOM + 5, "stroke=\"black\"");
        text(x(at), BOTTOM + 18, number(at / scale), "text-anchor=\"middle\"");
    }
    text((LEFT + RIGHT) / 2, BOTTOM + 40, name, "text-anchor=\"middle\"");
}

double SvgPage::x(double value) const { return LEFT + (value - x_low_) / (x_high_ - x_low_) * (RIGHT - LEFT); }

// The negated comparison sends NaN to the bottom line along with minus infinity and levels below
// the range. With a bottom of -60, -30 lands halfway down.
double SvgPage::y(double dbc) const {
    if (!(dbc > bottom_dbc_)) return BOTTOM;
    if (dbc > 0) return top_;
    return top_ + dbc / bottom_dbc_ * (BOTTOM - top_);
}

void SvgPage::line(double x1, double y1, double x2, double y2, const std::string& style) {
    out_ += "<line x1=\"" + coordinate(x1) + "\" y1=\"" + coordinate(y1) + "\" x2=\"" + coordinate(x2) + "\" y2=\"" +
            coordinate(y2) + "\" " + style + "/>\n";
}

// Only content is escaped; style goes in as written and must already be valid attributes.
void SvgPage::text(double at_x, double at_y, const std::string& content, const std::string& style) {
    out_ += "<text x=\"" + coordinate(at_x) + "\" y=\"" + coordinate(at_y) + "\" " + style + ">" + xml_text(content) +
            "</text>\n";
}

void SvgPage::raw(const std::string& element) { out_ += element + '\n'; }

// The closing tag goes on the returned copy, so out_ itself stays open.
std::string SvgPage::finish() { return out_ + "</svg>\n"; }

}  // namespace cli
