// Screens and the /proc readings of the benchmark.
#include "screens.h"

#include <unistd.h>

#include <algorithm>
#include <fstream>
#include <sstream>
#include <stdexcept>

namespace bench {

namespace {

// How long output must stay away before a screen counts as drawn.
constexpr e2e::Duration QUIET{60};
constexpr e2e::Duration SETTLE_LIMIT{10000};

std::string read_proc(pid_t pid, const char* file) {
    std::ifstream in("/proc/" + std::to_string(pid) + "/" + file);
    if (!in) throw std::runtime_error(std::string("cannot read /proc/<pid>/") + file);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

}  // namespace

Snapshot snapshot(const PtySession& session) {
    Snapshot s;
    s.cols = session.cols();
    s.rows = session.rows();
    for (int y = 1; y <= s.rows; ++y)
        for (int x = 1; x <= s.cols; ++x)
            s.cells.push_back(SeenCell{session.cell(x, y).ch, session.pc_attr(x, y)});
    s.cursor = session.cursor();
    return s;
}

e2e::Options terminal_options() {
    e2e::Options o;
    o.cols = TERMINAL_COLS;
    o.rows = TERMINAL_ROWS;
    o.env = e2e::terminal_env(TERMINAL_NAME, "C.UTF-8");
    return o;
}

void settle(PtySession& session) {
    const auto end = e2e::Clock::now() + SETTLE_LIMIT;
    while (session.pump(QUIET)) {
        if (e2e::Clock::now() > end) throw std::runtime_error("the output never stops");
    }
}

void idle(PtySession& session, int ms) {
    const auto end = e2e::Clock::now() + e2e::Duration(ms);
    for (auto now = e2e::Clock::now(); now < end; now = e2e::Clock::now())
        session.pump(std::chrono::duration_cast<e2e::Duration>(end - now) + e2e::Duration(1));
}

double cpu_ms(pid_t pid) {
    const std::string stat = read_proc(pid, "stat");
    // The name may hold blanks and parentheses: the fields start after the last ')'.
    std::istringstream fields(stat.substr(stat.rfind(')') + 2));
    std::string field;
    long ticks = 0;
    for (int i = 3; i <= 15 && fields >> field; ++i)
        if (i == 14 || i == 15) ticks += std::stol(field);  // utime, stime
    return 1000.0 * static_cast<double>(ticks) / static_cast<double>(sysconf(_SC_CLK_TCK));
}

double run_ms(pid_t pid) {
    try {
        std::istringstream fields(read_proc(pid, "schedstat"));
        long long ns = -1;
        fields >> ns;
        return ns < 0 ? -1.0 : static_cast<double>(ns) / 1e6;
    } catch (const std::runtime_error&) {
        return -1.0;
    }
}

long peak_kb(pid_t pid) {
    std::istringstream lines(read_proc(pid, "status"));
    for (std::string line; std::getline(lines, line);)
        if (line.rfind("VmHWM:", 0) == 0) return std::stol(line.substr(6));
    throw std::runtime_error("no VmHWM in /proc/<pid>/status");
}

std::vector<std::string> shared_libraries(pid_t pid) {
    std::istringstream lines(read_proc(pid, "maps"));
    std::vector<std::string> names;
    for (std::string line; std::getline(lines, line);) {
        const std::size_t slash = line.rfind('/');
        if (slash == std::string::npos) continue;
        const std::string name = line.substr(slash + 1);
        if (name.find(".so") != std::string::npos) names.push_back(name);
    }
    std::sort(names.begin(), names.end());
    names.erase(std::unique(names.begin(), names.end()), names.end());
    return names;
}

double median(std::vector<double> values) {
    if (values.empty()) return 0.0;
    std::sort(values.begin(), values.end());
    const std::size_t n = values.size();
    return n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2.0;
}

}  // namespace bench
