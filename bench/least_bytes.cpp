// The byte floors: a shortest path through each row of cells to be drawn,
// each cell written at one byte, erased runs at the price of ECH, EL, EL1 or ED, and
// every cursor move at the cheapest of the terminal's own sequences.
#include "least_bytes.h"

#include <curses.h>
#include <term.h>

#include <algorithm>
#include <cstring>
#include <stdexcept>

namespace bench {

namespace {

constexpr std::size_t NONE = TerminalCosts::NONE;

// The terminal's string named cap, or nullptr when it has none.
const char* capability(const char* cap) {
    const char* s = tigetstr(cap);
    // (char*)-1 is tigetstr's answer for a name that is no string capability.
    return s == nullptr || s == reinterpret_cast<const char*>(-1) ? nullptr : s;  // NOLINT(performance-no-int-to-ptr)
}

std::size_t length(const char* s) { return s == nullptr ? NONE : std::strlen(s); }

// The length of a parametrised string with one or two numbers filled in.
std::size_t length(const char* cap, int p1, int p2 = 0) {
    if (cap == nullptr) return NONE;
    const char* s = tiparm(cap, p1, p2);
    return s == nullptr ? NONE : std::strlen(s);
}

// One-parameter strings for 0..n (a count, or a 0-based position for HPA and
// VPA, at index position + 1).
std::vector<std::size_t> lengths(const char* name, int n, int shift) {
    const char* cap = capability(name);
    std::vector<std::size_t> out(static_cast<std::size_t>(n) + 2, NONE);
    for (int i = 1; i <= n; ++i) out[static_cast<std::size_t>(i)] = length(cap, i - shift);
    return out;
}

// Index a of width entries, then b: a table kept row by row.
std::size_t grid(int a, int b, int width) {
    return static_cast<std::size_t>(a) * static_cast<std::size_t>(width) + static_cast<std::size_t>(b);
}

std::size_t add(std::size_t a, std::size_t b) { return std::min(a + b, NONE); }
std::size_t times(int n, std::size_t each) { return each == NONE ? NONE : std::min(n * each, NONE); }

}  // namespace

TerminalCosts::TerminalCosts(const std::string& term, int cols, int rows) : cols_(cols), rows_(rows) {
    int error = 0;
    if (setupterm(term.c_str(), -1, &error) != OK)
        throw std::runtime_error("no terminfo entry for " + term);
    cr_ = length(capability("cr"));
    home_ = length(capability("home"));
    cuf1_ = length(capability("cuf1"));
    cub1_ = length(capability("cub1"));
    cud1_ = length(capability("cud1"));
    cuu1_ = length(capability("cuu1"));
    ht_ = length(capability("ht"));
    cbt_ = length(capability("cbt"));
    el_ = length(capability("el"));
    el1_ = length(capability("el1"));
    ed_ = length(capability("ed"));
    const int it = tigetnum("it");
    tab_ = it > 0 && ht_ != NONE ? it : 0;
    cuf_ = lengths("cuf", cols, 0);
    cub_ = lengths("cub", cols, 0);
    cud_ = lengths("cud", rows, 0);
    cuu_ = lengths("cuu", rows, 0);
    hpa_ = lengths("hpa", cols, 1);
    vpa_ = lengths("vpa", rows, 1);
    ech_ = lengths("ech", cols, 0);
    const char* cup = capability("cup");
    if (cup == nullptr) throw std::runtime_error(term + " cannot place the cursor (no cup)");
    cup_.assign(grid(rows + 1, 0, cols + 1), NONE);
    for (int y = 1; y <= rows; ++y)
        for (int x = 1; x <= cols; ++x) cup_[grid(y, x, cols + 1)] = length(cup, y - 1, x - 1);
    // Every move along a row or a column, worked out once.
    h_.assign(grid(cols + 2, 0, cols + 2), NONE);
    for (int a = 1; a <= cols + 1; ++a)
        for (int b = 1; b <= cols; ++b) h_[grid(a, b, cols + 2)] = horizontal_sequence(a, b);
    v_.assign(grid(rows + 1, 0, rows + 1), NONE);
    for (int a = 1; a <= rows; ++a)
        for (int b = 1; b <= rows; ++b) v_[grid(a, b, rows + 1)] = vertical_sequence(a, b);
}

std::size_t TerminalCosts::forward(int from, int to) const {
    // On by CUF alone, and back by CUB alone.
    const auto plain = [&](int a, int b) {
        return a == b ? 0 : std::min(times(b - a, cuf1_), cuf_[static_cast<std::size_t>(b - a)]);
    };
    const auto back = [&](int a, int b) {
        return std::min(times(a - b, cub1_), cub_[static_cast<std::size_t>(a - b)]);
    };
    std::size_t best = std::min(plain(from, to), hpa_[static_cast<std::size_t>(to)]);
    if (tab_ > 0) {
        // Tabs to a stop at or before to and on from there; or one stop past
        // it and back.
        int tabs = 0;
        for (int at = (from - 1) / tab_ * tab_ + tab_ + 1; at <= cols_; at += tab_) {
            ++tabs;
            if (at > to) {
                best = std::min(best, add(times(tabs, ht_), back(at, to)));
                break;
            }
            best = std::min(best, add(times(tabs, ht_), plain(at, to)));
        }
    }
    return best;
}

std::size_t TerminalCosts::backward(int from, int to) const {
    const int n = from - to;
    std::size_t best = std::min({times(n, cub1_), cub_[static_cast<std::size_t>(n)],
                                 hpa_[static_cast<std::size_t>(to)]});
    if (tab_ > 0 && cbt_ != NONE) {
        // Back tabs to a stop at or after to, then forward the rest.
        int tabs = 0;
        for (int at = (from - 2) / tab_ * tab_ + 1; at >= to; at -= tab_) {
            ++tabs;
            const std::size_t rest =
                at == to ? 0 : std::min(times(to - at, cuf1_), cuf_[static_cast<std::size_t>(to - at)]);
            best = std::min(best, add(times(tabs, cbt_), rest));
        }
    }
    return best;
}

std::size_t TerminalCosts::horizontal_sequence(int from, int to) const {
    // Just after the last column the cursor stands on it, wrap pending.
    from = std::min(from, cols_);
    if (from == to) return 0;
    const std::size_t relative = to > from ? forward(from, to) : backward(from, to);
    return std::min(relative, add(cr_, to == 1 ? 0 : forward(1, to)));
}

std::size_t TerminalCosts::vertical_sequence(int from, int to) const {
    if (from == to) return 0;
    const auto at = [](const std::vector<std::size_t>& v, int i) { return v[static_cast<std::size_t>(i)]; };
    if (to > from) return std::min({times(to - from, cud1_), at(cud_, to - from), at(vpa_, to)});
    return std::min({times(from - to, cuu1_), at(cuu_, from - to), at(vpa_, to)});
}

std::size_t TerminalCosts::move(int from_x, int from_y, int to_x, int to_y) const {
    if (from_x == to_x && from_y == to_y) return 0;
    // Writing on after the last column carries on at the start of the next row.
    if (from_x == cols_ + 1 && to_x == 1 && to_y == from_y + 1) return 0;
    const auto h = [&](int a, int b) { return h_[grid(a, b, cols_ + 2)]; };
    const auto v = [&](int a, int b) { return v_[grid(a, b, rows_ + 1)]; };
    const std::size_t cup = cup_[grid(to_y, to_x, cols_ + 1)];
    const std::size_t relative = add(v(from_y, to_y), h(from_x, to_x));
    const std::size_t from_home = add(home_, add(v(1, to_y), h(1, to_x)));
    return std::min({cup, relative, from_home});
}

std::size_t TerminalCosts::erase(int n) const { return ech_[static_cast<std::size_t>(n)]; }

const TerminalCosts& terminal_costs() {
    static const TerminalCosts costs(TERMINAL_NAME, TERMINAL_COLS, TERMINAL_ROWS);
    return costs;
}

namespace {

// Which cells must be drawn, and which of them may be erased instead.
struct Paint {
    int cols = 0, rows = 0;
    // Row by row: to be drawn; blank after; blank from there to the screen's end.
    std::vector<char> drawn, blank, blank_rest;
    std::size_t index(int x, int y) const { return grid(y - 1, std::min(x, cols) - 1, cols); }
    bool is_drawn(int x, int y) const { return drawn[index(x, y)] != 0; }
    bool is_blank(int x, int y) const { return blank[index(x, y)] != 0; }
    // ED from the cursor (just after the last column it stands on it).
    bool is_blank_to_screen_end(int x, int y) const { return blank_rest[index(x, y)] != 0; }
};

struct State {
    int x, y;
    std::size_t bytes;
};

// The cheapest ways to draw one row, arriving from any of the states before:
// the cursor positions it can be left at, each at its least cost.
std::vector<State> draw_row(const Paint& p, int y, const std::vector<State>& before, const TerminalCosts& t,
                           std::vector<State>& finished) {
    const int end = p.cols + 1;
    // at[x]: all cells left of x drawn, cursor on x.
    std::vector<std::size_t> at(static_cast<std::size_t>(end) + 1, NONE);
    // done[c]: the whole row drawn, cursor on c.
    std::vector<std::size_t> done(static_cast<std::size_t>(end) + 1, NONE);
    const auto cell = [](std::vector<std::size_t>& v, int x) -> std::size_t& {
        return v[static_cast<std::size_t>(x)];
    };

    // From the cells left of d drawn, the cursor on c: on to any later cell
    // with nothing to draw between, or the row is done.
    const auto reach = [&](int d, int c, std::size_t bytes) {
        for (int x = d; x <= p.cols; ++x) {
            cell(at, x) = std::min(cell(at, x), add(bytes, t.move(c, y, x, y)));
            if (p.is_drawn(x, y)) return;
        }
        cell(done, c) = std::min(cell(done, c), bytes);
    };
    for (const State& s : before)
        for (int x = 1; x <= p.cols; ++x) {
            cell(at, x) = std::min(cell(at, x), add(s.bytes, t.move(s.x, s.y, x, y)));
            if (p.is_drawn(x, y)) break;
        }
    // The row's blanks from its first column on: what EL1 may erase.
    int blank_start = 0;
    while (blank_start < p.cols && p.is_blank(blank_start + 1, y)) ++blank_start;
    for (int x = 1; x <= p.cols; ++x) {
        const std::size_t here = cell(at, x);
        if (here == NONE) continue;
        reach(x + 1, x + 1, add(here, 1));  // write the cell (whether it changed or not)
        if (p.is_blank_to_screen_end(x, y)) finished.push_back(State{x, y, add(here, t.erase_to_screen_end())});
        // Erase from the row's start through a later column k: move there, EL1.
        for (int k = x; k <= blank_start && t.erase_to_start() != NONE; ++k)
            reach(k + 1, k, add(here, add(t.move(x, y, k, y), t.erase_to_start())));
        bool blank_to_end = true;
        for (int n = 1; x + n <= end; ++n) {
            if (!p.is_blank(x + n - 1, y)) {
                blank_to_end = false;
                break;
            }
            reach(x + n, x, add(here, t.erase(n)));
        }
        if (blank_to_end) cell(done, x) = std::min(cell(done, x), add(here, t.erase_to_end()));
    }

    std::vector<State> after;
    for (int c = 1; c <= end; ++c)
        if (cell(done, c) != NONE) after.push_back(State{c, y, cell(done, c)});
    return after;
}

TextCost paint_cost(const Paint& p, const e2e::Cursor& from, const e2e::Cursor& to) {
    const TerminalCosts& t = terminal_costs();
    TextCost cost;
    std::vector<State> states{State{from.x, from.y, 0}};
    std::vector<State> finished;  // the rest of the screen erased at once
    int first_row = 0;            // the first row with cells to draw, once reached
    for (int y = 1; y <= p.rows; ++y) {
        bool any = false;
        for (int x = 1; x <= p.cols; ++x) {
            if (!p.is_drawn(x, y)) continue;
            any = true;
            ++cost.cells;
            if (x == 1 || !p.is_drawn(x - 1, y)) ++cost.runs;
        }
        if (!any) continue;
        // Erasing the rest of the screen from where a row was left (not from
        // where the cursor started: cells before it may be still to draw).
        if (first_row != 0)
            for (const State& s : states)
                if (p.is_blank_to_screen_end(s.x, s.y))
                    finished.push_back(State{s.x, s.y, add(s.bytes, t.erase_to_screen_end())});
        if (first_row == 0) first_row = y;
        states = draw_row(p, y, states, t, finished);
    }
    states.insert(states.end(), finished.begin(), finished.end());
    cost.bytes = NONE;
    for (const State& s : states)
        cost.bytes = std::min(cost.bytes, add(s.bytes, to.visible ? t.move(s.x, s.y, to.x, to.y) : 0));
    return cost;
}

// A cell the user cannot tell from an empty one: a blank on a black or
// default background.
bool looks_blank(const SeenCell& c) { return c.ch == U' ' && (c.attr < 0 || (c.attr >> 4) == 0); }

template <typename Drawn>
Paint paint(const Snapshot& after, Drawn drawn) {
    Paint p;
    p.cols = after.cols;
    p.rows = after.rows;
    for (int y = 1; y <= p.rows; ++y)
        for (int x = 1; x <= p.cols; ++x) {
            p.drawn.push_back(drawn(x, y) ? 1 : 0);
            // Erasing leaves blanks in the colours of the moment (bce).
            p.blank.push_back(after.at(x, y).ch == U' ' ? 1 : 0);
        }
    p.blank_rest.assign(p.blank.size(), 0);
    bool rest = true;
    for (std::size_t i = p.blank.size(); i-- > 0;) {
        rest = rest && p.blank[i] != 0;
        p.blank_rest[i] = rest ? 1 : 0;
    }
    return p;
}

}  // namespace

TextCost text_cost(const Snapshot& screen) {
    const Paint p = paint(screen, [&](int x, int y) { return !looks_blank(screen.at(x, y)); });
    return paint_cost(p, e2e::Cursor{1, 1, true}, screen.cursor);
}

TextCost change_cost(const Snapshot& before, const Snapshot& after) {
    const Paint p = paint(after, [&](int x, int y) { return !(before.at(x, y) == after.at(x, y)); });
    return paint_cost(p, before.cursor, after.cursor);
}

}  // namespace bench
