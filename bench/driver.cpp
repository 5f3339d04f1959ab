// The benchmark driver: measures nuldev against its floors and prints the
// results as one Markdown table, with a note under it for each figure.
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <exception>
#include <iostream>
#include <string>
#include <vector>

#include "figures.h"

namespace {

void usage() {
    std::cerr << "usage: bench_driver [--runs N] [--idle-ms MS] [--work-dir DIR]\n"
                 "                    [--nuldev PATH]  (another build of nuldev, to compare)\n";
    std::exit(2);
}

bench::Settings parse(int argc, char** argv, std::string& work_dir, std::string& nuldev) {
    bench::Settings s;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (i + 1 >= argc) usage();
        const char* value = argv[++i];
        if (arg == "--runs") s.runs = std::atoi(value);
        else if (arg == "--idle-ms") s.idle_ms = std::atoi(value);
        else if (arg == "--work-dir") work_dir = value;
        else if (arg == "--nuldev") nuldev = value;
        else usage();
    }
    if (s.runs < 1 || s.idle_ms < 1) usage();
    return s;
}

// Runs one group of figures; a group that fails gives one line saying why.
void run(const char* group, std::vector<bench::Figure> (*measure)(const bench::Programs&, const bench::Settings&),
         const bench::Programs& p, const bench::Settings& s, std::vector<bench::Figure>& out) {
    std::cerr << "bench: " << group << "...\n";
    try {
        for (auto& f : measure(p, s)) out.push_back(f);
    } catch (const std::exception& e) {
        bench::Figure f;
        f.name = group;
        f.measured = "failed";
        f.floor = f.ratio = f.target = "-";
        f.note = e.what();
        out.push_back(f);
    }
}

std::string cell(std::string text) {
    for (std::size_t i = 0; (i = text.find('|', i)) != std::string::npos; i += 2) text.replace(i, 1, "\\|");
    return text;
}

void print(const std::vector<bench::Figure>& figures) {
    std::cout << "| Figure | Measured | Floor | Ratio | Target | Met |\n"
              << "|---|---:|---:|---:|---|---|\n";
    for (const auto& f : figures)
        std::cout << "| " << cell(f.name) << " | " << f.measured << " | " << f.floor << " | " << f.ratio
                  << " | " << f.target << " | " << (!f.judged ? "-" : f.met ? "yes" : "**no**") << " |\n";
    std::cout << "\n";
    for (const auto& f : figures)
        if (!f.note.empty()) std::cout << "- " << f.name << ": " << cell(f.note) << "\n";
    for (const auto& f : figures) {
        if (f.met || !f.judged) continue;
        std::cout << "\nA figure missed its target: the causes found so far are under \"Misses found\" "
                     "in bench/RESULTS.md.\n";
        break;
    }
}

}  // namespace

int main(int argc, char** argv) {
    std::string work_dir = "/tmp";
    std::string nuldev = NULDEV_BINARY;
    const bench::Settings settings = parse(argc, argv, work_dir, nuldev);
    const bench::Programs programs{nuldev, FLOOR_REPLAY, FLOOR_ECHO, FLOOR_CURSES, work_dir};

    std::vector<bench::Figure> figures;
    run("start-up", bench::start_up, programs, settings, figures);
    run("key to screen", bench::key_to_screen, programs, settings, figures);
    run("bytes for screen changes", bench::screen_changes, programs, settings, figures);
    run("processor time while idle", bench::idle_processor, programs, settings, figures);
    run("peak memory", bench::peak_memory, programs, settings, figures);
    run("burst of keys", bench::burst, programs, settings, figures);
    print(figures);

    for (const auto& f : figures)
        if (f.judged && !f.met) return 1;
    return 0;
}
