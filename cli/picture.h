// The pieces the command line's pictures share: an SVG page with its axes,
// and bar columns drawn in the terminal.
#pragma once

#include <string>
#include <vector>

namespace cli {

// Whether the environment's locale (LC_ALL, else LC_CTYPE, else LANG) names
// UTF-8; a plot then uses block characters, and ASCII otherwise.
bool utf8_locale();

// The rows of a bar chart, top first: one column for each height (0 empty, 1
// the full rows). Eighth blocks in UTF-8, '#' rounded to whole rows in ASCII.
std::vector<std::string> bar_rows(const std::vector<double>& heights, int rows, bool utf8);

// The bar chart of heights in rows under a scale of db_per_row dBc a row from
// 0 down, labelled every other row, and the x axis line under it; each line
// without trailing blanks.
std::string dbc_chart(const std::vector<double>& heights, int rows, double db_per_row, bool utf8);

// A round step for about count ticks across range (at most a third more): 1,
// 2 or 5 times a power of ten.
double tick_step(double range, int count);

// An SVG 1.1 page of 800 x 400 with a plot area from top down to BOTTOM, its
// y axis in dBc from 0 down to bottom_dbc, written as it is drawn.
class SvgPage {
public:
    static constexpr double WIDTH = 800, HEIGHT = 400;
    static constexpr double LEFT = 70, RIGHT = 780, BOTTOM = 340;
    // The average advance of a character of the page's 12-pixel sans-serif
    // digits and letters, for keeping labels apart.
    static constexpr double CHARACTER_WIDTH = 7.0;

    SvgPage(const std::string& title, const std::string& subtitle, double bottom_dbc, double top = 60);
    double top() const { return top_; }
    // The x axis from x_low to x_high, labelled with ticks of value / scale
    // and its name under them.
    void x_axis(double x_low, double x_high, double scale, const std::string& name);
    double x(double value) const;
    double y(double dbc) const;  // clamped to the plot area
    void line(double x1, double y1, double x2, double y2, const std::string& style);
    void text(double at_x, double at_y, const std::string& content, const std::string& style);
    void raw(const std::string& element);
    std::string finish();

private:
    std::string out_;
    double bottom_dbc_;
    double top_;
    double x_low_ = 0, x_high_ = 1;
};

// Text for an SVG attribute or element, with &, < and > escaped.
std::string xml_text(const std::string& text);

// A coordinate with one decimal.
std::string coordinate(double value);

}  // namespace cli
