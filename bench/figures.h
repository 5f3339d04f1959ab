// The benchmark's figures: each one measured on nuldev and on its floor in
// the same run.
#pragma once

#include <string>
#include <vector>

namespace bench {

struct Programs {
    std::string nuldev;
    std::string replay;  // writes a file's bytes and exits
    std::string echo;    // raw-mode echo
    std::string curses;  // minimal ncurses screen, linked as nuldev is
    std::string work_dir;
};

struct Settings {
    int runs = 31;          // samples of each timed figure
    int idle_ms = 10000;    // each idle window
    int burst_keys = 10000;
    int burst_runs = 9;     // samples of the burst
};

// One line of the results table.
struct Figure {
    std::string name;
    std::string measured;
    std::string floor;
    std::string ratio;
    std::string target;
    bool met = false;
    bool judged = true;  // false: shown for comparison, with no target to meet
    std::string note;
};

std::vector<Figure> start_up(const Programs& p, const Settings& s);
std::vector<Figure> key_to_screen(const Programs& p, const Settings& s);
std::vector<Figure> screen_changes(const Programs& p, const Settings& s);
std::vector<Figure> idle_processor(const Programs& p, const Settings& s);
std::vector<Figure> peak_memory(const Programs& p, const Settings& s);
std::vector<Figure> burst(const Programs& p, const Settings& s);

}  // namespace bench
