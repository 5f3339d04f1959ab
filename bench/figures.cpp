// Measuring each figure on nuldev and on its floor, alternately, in the same
// pseudo-terminal set-up.
#include "figures.h"

#include <algorithm>
#include <chrono>
#include <fstream>
#include <functional>
#include <sstream>
#include <stdexcept>

#include "least_bytes.h"
#include "screens.h"

namespace bench {

namespace {

using e2e::Clock;

constexpr e2e::Duration BURST_DEADLINE{120000};
// Keys pasted into an entry, per key: at this rate the burst's 10,000 keys,
// far more than any paste into an entry, are through in 0.1 s, which a user
// sees as at once.
constexpr double BURST_TARGET_US = 10.0;
// Esc to the screen it leads to: quick enough to feel immediate.
constexpr double ESC_TARGET_MS = 60.0;
constexpr char ESC[] = "\x1b";
constexpr char DEL[] = "\x7f";  // what a terminal's Backspace key sends

using Condition = std::function<bool()>;

double ms_since(Clock::time_point t0) {
    return std::chrono::duration<double, std::milli>(Clock::now() - t0).count();
}

std::string fixed(double value, int places) {
    std::ostringstream out;
    out.setf(std::ios::fixed);
    out.precision(places);
    out << value;
    return out.str();
}

void require(bool ok, const std::string& what) {
    if (!ok) throw std::runtime_error(what);
}

// A figure judged by its ratio to the floor.
Figure ratio_figure(const std::string& name, double measured, double floor, const std::string& unit,
                    int places, double target, const std::string& note) {
    Figure f;
    f.name = name;
    f.measured = fixed(measured, places) + " " + unit;
    f.floor = fixed(floor, places) + " " + unit;
    const double ratio = floor > 0 ? measured / floor : 0.0;
    f.ratio = floor > 0 ? fixed(ratio, 2) + "x" : "-";
    f.target = "<= " + fixed(target, 1) + "x";
    f.met = floor > 0 && ratio <= target;
    f.note = note;
    return f;
}

std::string count(int n, const std::string& what) {
    return std::to_string(n) + " " + what + (n == 1 ? "" : "s");
}

// A byte figure against its floor, which draws cells (those that changed, or
// those that show) in runs. Fewer bytes than the floor means the floor leaves
// out a sequence the terminal has: a fault of the benchmark, shown as such.
Figure bytes_figure(const std::string& name, double bytes, const TextCost& cost, const std::string& cells) {
    Figure f = ratio_figure(name, bytes, static_cast<double>(cost.bytes), "B", 0, 1.5,
                            "floor: " + count(cost.cells, cells) + " in " + count(cost.runs, "run"));
    if (bytes < static_cast<double>(cost.bytes)) {
        f.met = false;
        f.note += "; BELOW THE FLOOR: the floor misses a cheaper sequence";
    }
    return f;
}

Figure bytes_figure(const std::string& name, double bytes, const TextCost& cost) {
    return bytes_figure(name, bytes, cost, "changed cell");
}

// The shared libraries two processes map, as a note: the same, or how they differ.
std::string libraries_note(const std::vector<std::string>& own, const std::vector<std::string>& floor) {
    const auto join = [](const std::vector<std::string>& names) {
        std::string out;
        for (const auto& n : names) out += (out.empty() ? "" : ", ") + n;
        return out;
    };
    if (own == floor) return "both map " + join(own);
    return "nuldev maps " + join(own) + ", the floor " + join(floor);
}

bool starts_with(const std::string& s, const std::string& prefix) { return s.rfind(prefix, 0) == 0; }
bool contains(const std::string& s, const std::string& part) { return s.find(part) != std::string::npos; }

// The main screen with the select prompt on the command line.
bool at_select(const PtySession& s) {
    return starts_with(s.row(25), "SELECT:") && starts_with(s.row(1), "NULDEV");
}
// The whole start-up screen: the prompt and the last of the Bessel zeros.
bool start_up_drawn(const PtySession& s) { return at_select(s) && contains(s.row(22), "21.211636"); }
bool in_help(const PtySession& s, int page) {
    return contains(s.row(25), "[SCRN# " + std::to_string(page) + " of 4]");
}
// The curses floor's screen, drawn to its last row.
bool curses_floor_drawn(const PtySession& s) { return starts_with(s.row(25), "SELECT: press any key"); }
bool in_dev_entry(const PtySession& s) { return starts_with(s.row(25), "ENTER DEVIATION"); }
bool dev_shown(const PtySession& s, const std::string& field) {
    return at_select(s) && contains(s.row(24), field);
}

// Sends keys and waits until cond holds; what names the step when it fails.
void step(PtySession& s, std::string_view keys, const Condition& cond, const std::string& what,
          e2e::Duration deadline = e2e::DEFAULT_DEADLINE) {
    s.send(keys);
    require(s.wait_for(cond, deadline), what + " did not happen; row 25 is \"" + s.row(25) + "\"");
}

void start_nuldev(PtySession& s, const Programs& p) {
    s.start({p.nuldev}, terminal_options());
    require(s.wait_for([&] { return start_up_drawn(s); }),
            "nuldev showed no start-up screen: " + s.row(1) + " " + s.stderr_text());
    settle(s);
}

void start_echo(PtySession& s, const Programs& p) {
    s.start({p.echo}, terminal_options());
    require(s.wait_for_text("raw echo ready"), "the echo floor did not start");
    settle(s);
}

void start_curses_floor(PtySession& s, const Programs& p) {
    s.start({p.curses}, terminal_options());
    require(s.wait_for([&] { return curses_floor_drawn(s); }), "the ncurses floor showed nothing");
    settle(s);
}

// What one change of screen cost: the bytes sent and the cells that changed.
struct Transition {
    double bytes = 0;
    TextCost cost;
};

Transition transition(PtySession& s, std::string_view keys, const Condition& cond,
                      const std::string& what) {
    settle(s);
    const Snapshot before = snapshot(s);
    const std::size_t b0 = s.bytes_received();
    step(s, keys, cond, what);
    settle(s);
    TextCost cost = change_cost(before, snapshot(s));
    return Transition{static_cast<double>(s.bytes_received() - b0), cost};
}

Transition operator+(const Transition& a, const Transition& b) {
    return Transition{a.bytes + b.bytes,
                      TextCost{a.cost.cells + b.cost.cells, a.cost.runs + b.cost.runs,
                               a.cost.bytes + b.cost.bytes}};
}

// One typed digit: how long until it shows at the cursor, what it cost and
// which cells it changed.
struct RoundTrip {
    double ms = 0;
    double bytes = 0;
    TextCost cost;
};

// Types a digit at the cursor and times it until it shows there, then takes
// it back with erase. Sample i picks the digit, never the one shown already.
RoundTrip digit_round_trip(PtySession& s, std::string_view erase, int i) {
    settle(s);
    const e2e::Cursor c = s.cursor();
    char digit = static_cast<char>('1' + i % 9);
    if (s.cell(c.x, c.y).ch == static_cast<char32_t>(digit)) digit = digit == '9' ? '1' : digit + 1;
    const Snapshot before = snapshot(s);
    const std::size_t b0 = s.bytes_received();
    const auto t0 = Clock::now();
    s.send(std::string(1, digit));
    require(s.wait_for([&] { return s.cell(c.x, c.y).ch == static_cast<char32_t>(digit); }),
            "a typed digit never showed");
    RoundTrip r;
    r.ms = ms_since(t0);
    settle(s);
    r.bytes = static_cast<double>(s.bytes_received() - b0);
    r.cost = change_cost(before, snapshot(s));
    step(s, erase, [&] { return s.cursor().x == c.x && s.cursor().y == c.y; }, "the erase");
    return r;
}

// Times Esc in the help viewer until the main screen is back.
std::vector<double> esc_round_trips(PtySession& s, int runs) {
    std::vector<double> ms;
    for (int i = 0; i <= runs; ++i) {
        step(s, "i", [&] { return in_help(s, 1); }, "Info");
        settle(s);
        const auto t0 = Clock::now();
        s.send(ESC);
        require(s.wait_for([&] { return at_select(s); }), "Esc did not leave the help viewer");
        if (i > 0) ms.push_back(ms_since(t0));
        settle(s);
    }
    return ms;
}

void write_file(const std::string& path, const std::string& bytes) {
    std::ofstream out(path, std::ios::binary);
    out << bytes;
    require(static_cast<bool>(out), "cannot write " + path);
}

std::string runs_note(int runs) { return "median of " + std::to_string(runs) + " runs"; }

}  // namespace

std::vector<Figure> start_up(const Programs& p, const Settings& st) {
    std::string bytes;
    Snapshot screen;
    std::vector<std::string> own_libraries, curses_libraries;
    {
        PtySession s;
        s.record_output(&bytes);
        start_nuldev(s, p);
        screen = snapshot(s);
        s.record_output(nullptr);
        own_libraries = shared_libraries(s.pid());
    }
    {
        PtySession s;
        start_curses_floor(s, p);
        curses_libraries = shared_libraries(s.pid());
    }
    const std::string file = p.work_dir + "/start-up.bytes";
    write_file(file, bytes);

    // nuldev and the floors take turns, so that all see the same load.
    enum Program { OWN, CURSES, REPLAY };
    std::vector<double> ms[3];
    for (int i = 0; i <= st.runs; ++i) {
        for (const Program program : {OWN, CURSES, REPLAY}) {
            PtySession s;
            const auto t0 = Clock::now();
            if (program == OWN)
                s.start({p.nuldev}, terminal_options());
            else if (program == CURSES)
                s.start({p.curses}, terminal_options());
            else
                s.start({p.replay, file}, terminal_options());
            require(s.wait_for([&] { return program == CURSES ? curses_floor_drawn(s) : start_up_drawn(s); }),
                    "no start-up screen");
            if (i > 0) ms[program].push_back(ms_since(t0));
        }
    }
    const double own = median(ms[OWN]);
    Figure limit = ratio_figure("Start to first prompt, against a replay", own, median(ms[REPLAY]), "ms", 2, 0,
                                "the physical limit, out of reach: a program writing the same " +
                                    std::to_string(bytes.size()) +
                                    " bytes and exiting maps no ncursesw; nuldev maps the shared ncursesw "
                                    "and tinfo, kept shared for the distribution's security updates");
    limit.target = "(the limit)";
    limit.judged = false;
    const TextCost text = text_cost(screen);
    return {
        ratio_figure("Start to first prompt", own, median(ms[CURSES]), "ms", 2, 1.1,
                     runs_note(st.runs) + "; floor: a minimal C++ program on the shared ncursesw drawing "
                                          "a full screen; " + libraries_note(own_libraries, curses_libraries)),
        limit,
        bytes_figure("Bytes for the start-up screen", static_cast<double>(bytes.size()), text,
                     "visible cell"),
    };
}

std::vector<Figure> key_to_screen(const Programs& p, const Settings& st) {
    // Both programs stay up and take turns, sample by sample, so that a change
    // of load on the machine falls on both; the first turn is a warm-up.
    std::vector<double> own_ms, own_bytes, floor_ms, esc;
    TextCost digit_cost;
    {
        PtySession echo, own;
        start_echo(echo, p);
        start_nuldev(own, p);
        step(own, "d", [&] { return in_dev_entry(own); }, "the Dev prompt");
        for (int i = 0; i <= st.runs; ++i) {
            const RoundTrip f = digit_round_trip(echo, "\b", i);
            const RoundTrip n = digit_round_trip(own, DEL, i);
            if (i == 0) continue;
            floor_ms.push_back(f.ms);
            own_ms.push_back(n.ms);
            own_bytes.push_back(n.bytes);
            digit_cost = n.cost;
        }
        echo.send("\x04");
        step(own, ESC, [&] { return at_select(own); }, "Esc out of the entry");
        esc = esc_round_trips(own, st.runs);
    }
    std::vector<Figure> figures{
        ratio_figure("Key to screen (digit in an entry)", median(own_ms), median(floor_ms), "ms", 3, 1.5,
                     runs_note(st.runs) + "; floor: raw-mode echo program"),
    };

    Figure f;
    f.name = "Esc to screen (help viewer to main screen)";
    f.measured = fixed(median(esc), 2) + " ms";
    f.floor = f.ratio = "-";
    f.target = "<= " + fixed(ESC_TARGET_MS, 0) + " ms";
    f.met = median(esc) <= ESC_TARGET_MS;
    f.note = runs_note(st.runs) + "; a lone Esc is told from the start of a key's escape sequence only "
                                  "by the wait after it, so it is held to a time, not to a floor";
    figures.push_back(f);
    figures.push_back(bytes_figure("Bytes for one echoed digit", median(own_bytes), digit_cost));
    return figures;
}

std::vector<Figure> screen_changes(const Programs& p, const Settings&) {
    PtySession s;
    start_nuldev(s, p);
    auto dev_entry = [&](const std::string& value, const std::string& field) {
        step(s, "d", [&] { return in_dev_entry(s); }, "the Dev prompt");
        const e2e::Cursor c = s.cursor();
        step(s, value,
             [&] { return s.cell(c.x + static_cast<int>(value.size()) - 1, c.y).ch ==
                          static_cast<char32_t>(value.back()); },
             "the echo of " + value);
        return transition(s, "\r", [&] { return dev_shown(s, field); }, "Dev " + value);
    };
    const Transition first = dev_entry("10", "10.000 kHz");
    const Transition second = dev_entry("75", "75.000 kHz");
    const Transition to_help = transition(s, "i", [&] { return in_help(s, 1); }, "Info");
    const Transition info = to_help + transition(s, ESC, [&] { return at_select(s); }, "Esc from help");
    step(s, "i", [&] { return in_help(s, 1); }, "Info");
    const Transition page = transition(s, "\r", [&] { return in_help(s, 2); }, "the next page");
    return {
        bytes_figure("Bytes for a Dev entry (zeros to 10 kHz table)", first.bytes, first.cost),
        bytes_figure("Bytes for a Dev entry (10 to 75 kHz table)", second.bytes, second.cost),
        bytes_figure("Bytes for one help page (page 1 to 2)", page.bytes, page.cost),
        bytes_figure("Bytes for Info and back", info.bytes, info.cost),
    };
}

std::vector<Figure> idle_processor(const Programs& p, const Settings& st) {
    PtySession s;
    start_nuldev(s, p);
    const pid_t pid = s.pid();
    struct Use {
        double stat_ms, run_ms;
    };
    auto use_since = [&](double stat0, double run0) {
        return Use{cpu_ms(pid) - stat0, run0 < 0 ? -1.0 : run_ms(pid) - run0};
    };
    auto window = [&] {
        settle(s);
        const double stat0 = cpu_ms(pid), run0 = run_ms(pid);
        idle(s, st.idle_ms);
        return use_since(stat0, run0);
    };
    const Use select = window();
    step(s, "d", [&] { return in_dev_entry(s); }, "the Dev prompt");
    const Use entry = window();
    step(s, ESC, [&] { return at_select(s); }, "Esc out of the entry");
    step(s, "i", [&] { return in_help(s, 1); }, "Info");
    const Use help = window();
    step(s, ESC, [&] { return at_select(s); }, "Esc from help");
    settle(s);

    const double stat0 = cpu_ms(pid), run0 = run_ms(pid);
    const auto t0 = Clock::now();
    step(s, "v", [&] { return contains(s.row(25), "Bessel-null FM deviation calculator"); }, "the banner");
    require(s.wait_for([&] { return at_select(s); }), "the banner never ended");
    const double banner_ms = ms_since(t0);
    const Use banner = use_since(stat0, run0);

    const std::string window_note = "one window of " + fixed(st.idle_ms / 1000.0, 0) + " s";
    auto figure = [&](const std::string& name, const Use& u, const std::string& note) {
        Figure f;
        f.name = name;
        f.measured = fixed(u.stat_ms, 0) + " ms";
        f.floor = "0 ms";
        f.ratio = "-";
        f.target = "(in the total)";
        f.judged = false;
        f.note = note + (u.run_ms >= 0 ? "; scheduler's count " + fixed(u.run_ms, 3) + " ms" : "");
        return f;
    };
    Use total{select.stat_ms + entry.stat_ms + help.stat_ms + banner.stat_ms,
              select.run_ms + entry.run_ms + help.run_ms + banner.run_ms};
    if (select.run_ms < 0) total.run_ms = -1;
    Figure all = figure("Processor time idle, in all", total, "utime + stime from /proc/<pid>/stat");
    all.target = "<= 10 ms";
    all.judged = true;
    all.met = total.stat_ms <= 10.0;
    return {
        figure("Processor time idle at the select prompt", select, window_note),
        figure("Processor time idle in a line entry", entry, window_note),
        figure("Processor time idle in the help viewer", help, window_note),
        figure("Processor time during the banner", banner,
               "from \"v\" until the prompt is back, " + fixed(banner_ms, 0) + " ms"),
        all,
    };
}

std::vector<Figure> peak_memory(const Programs& p, const Settings&) {
    constexpr int RUNS = 5;
    std::vector<double> own, floor;
    std::vector<std::string> own_libraries, floor_libraries;
    for (int i = 0; i < RUNS; ++i) {
        {
            PtySession s;
            start_nuldev(s, p);
            step(s, "d", [&] { return in_dev_entry(s); }, "the Dev prompt");
            step(s, "10\r", [&] { return dev_shown(s, "10.000 kHz"); }, "Dev 10");
            step(s, "i", [&] { return in_help(s, 1); }, "Info");
            step(s, "\r", [&] { return in_help(s, 2); }, "the next page");
            step(s, ESC, [&] { return at_select(s); }, "Esc from help");
            settle(s);
            own.push_back(static_cast<double>(peak_kb(s.pid())));
            own_libraries = shared_libraries(s.pid());
        }
        {
            PtySession s;
            start_curses_floor(s, p);
            floor.push_back(static_cast<double>(peak_kb(s.pid())));
            floor_libraries = shared_libraries(s.pid());
        }
    }
    return {ratio_figure("Peak resident memory (VmHWM)", median(own), median(floor), "kB", 0, 1.3,
                         "median of " + std::to_string(RUNS) +
                             "; nuldev after Dev, Info, a page and back; floor: minimal C++ "
                             "ncurses screen waiting for a key, linked as nuldev is; " +
                             libraries_note(own_libraries, floor_libraries))};
}

std::vector<Figure> burst(const Programs& p, const Settings& st) {
    // Eleven digits fill the ten-character entry (the eleventh rings the bell)
    // and ten Backspaces empty it; a lost key shows as a bell too many or too
    // few, or as a wrong value at the end.
    const std::string cycle = "12345678901" + std::string(10, DEL[0]);
    const std::string last = "075\r";
    const int cycles = (st.burst_keys - static_cast<int>(last.size())) / static_cast<int>(cycle.size());
    std::string keys;
    for (int i = 0; i < cycles; ++i) keys += cycle;
    keys += last;

    // Each sample in a fresh nuldev and a fresh echo program, taking turns.
    std::vector<double> own_ms, floor_ms;
    std::size_t out_bytes = 0;
    int lossless = 0;
    std::string loss;
    for (int i = 0; i < st.burst_runs; ++i) {
        {
            PtySession s;
            start_nuldev(s, p);
            step(s, "d", [&] { return in_dev_entry(s); }, "the Dev prompt");
            settle(s);
            const int bells0 = s.bells();
            const std::size_t b0 = s.bytes_received();
            const auto t0 = Clock::now();
            step(s, keys, [&] { return dev_shown(s, "75.000 kHz"); }, "the end of the burst", BURST_DEADLINE);
            own_ms.push_back(ms_since(t0));
            settle(s);
            out_bytes = s.bytes_received() - b0;
            const int bells = s.bells() - bells0;
            const bool right_value = contains(s.row(12), "13586.8");  // carrier, second null, at 75 kHz
            if (bells == cycles && right_value)
                ++lossless;
            else
                loss = std::to_string(bells) + " bells of " + std::to_string(cycles) + ", table " +
                       (right_value ? "right" : "WRONG") + "; ";
        }
        {
            PtySession s;
            start_echo(s, p);
            const std::size_t b0 = s.bytes_received();
            const auto t0 = Clock::now();
            step(s, keys, [&] { return s.bytes_received() - b0 >= keys.size(); }, "the echo of the burst",
                 BURST_DEADLINE);
            floor_ms.push_back(ms_since(t0));
            s.send("\x04");
        }
    }
    const double n = static_cast<double>(keys.size());
    Figure f = ratio_figure("Burst of " + std::to_string(keys.size()) + " keys into an entry",
                            1000.0 * median(own_ms) / n, 1000.0 * median(floor_ms) / n, "us/key", 2, 0, "");
    f.target = "<= " + fixed(BURST_TARGET_US, 0) + " us/key, nothing lost";
    f.met = 1000.0 * median(own_ms) / n <= BURST_TARGET_US && lossless == st.burst_runs;
    f.note = "median of " + std::to_string(st.burst_runs) + " runs; " + std::to_string(keys.size()) +
             " B in, " + std::to_string(out_bytes) + " B out; nothing lost in " + std::to_string(lossless) +
             " of " + std::to_string(st.burst_runs) + " runs (every bell and the 75 kHz table)" +
             (loss.empty() ? "" : "; last loss: " + loss) + "; floor: raw-mode echo";
    return {f};
}

}  // namespace bench
