// The tmux window, and running commands with their outputs in files.
#include "tmux_console.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <stdexcept>
#include <thread>

extern char** environ;

namespace wine_test {
namespace {

std::string read_all(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// How often a wait looks again: often enough for a test, rare enough for a
// loaded machine.
constexpr Duration POLL{50};

// Pads a UTF-8 row with blanks to cols characters (not bytes).
void pad_to(std::string& row, int cols) {
    int width = 0;
    for (unsigned char c : row) width += (c & 0xc0) != 0x80;
    if (width < cols) row.append(static_cast<std::size_t>(cols - width), ' ');
}

}  // namespace

Output run(const std::vector<std::string>& argv, const std::string& scratch) {
    static std::atomic<int> serial{0};
    const std::string base = scratch + "/run-" + std::to_string(::getpid()) + "-" + std::to_string(serial++);
    const std::string out_path = base + ".out";
    const std::string err_path = base + ".err";
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 1, out_path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    posix_spawn_file_actions_addopen(&actions, 2, err_path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    std::vector<char*> args;
    for (const std::string& arg : argv) args.push_back(const_cast<char*>(arg.c_str()));
    args.push_back(nullptr);
    pid_t pid = 0;
    const int failed = posix_spawnp(&pid, args[0], &actions, nullptr, args.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (failed != 0) throw std::runtime_error("cannot run " + argv[0]);
    int status = 0;
    while (waitpid(pid, &status, 0) < 0) {}
    Output output{read_all(out_path), read_all(err_path), WIFEXITED(status) ? WEXITSTATUS(status) : -1};
    std::filesystem::remove(out_path);
    std::filesystem::remove(err_path);
    return output;
}

std::vector<std::string> wine_command(const std::vector<std::string>& windows_argv) {
    std::vector<std::string> argv = {"env",          "WINEPREFIX=" NULDEV_WINDOWS_BUILD "/wineprefix",
                                     "TMPDIR=" NULDEV_WINDOWS_BUILD "/tmp", "WINEDEBUG=-all",
                                     "LANG=C.UTF-8", "LC_ALL=C.UTF-8", "wine"};
    argv.insert(argv.end(), windows_argv.begin(), windows_argv.end());
    return argv;
}

// The server's socket is in the test's own folder, not in /tmp, and named
// from inside it: a socket's path has a limit of about a hundred bytes,
// which a clone's folder may take up alone. The program
// runs under /bin/sh, not the user's login shell (an account such as nobody's
// has none), in a window that keeps its exit status
// in the window's title for exit_status() once it ends; the window stays.
TmuxConsole::TmuxConsole(const std::vector<std::string>& argv, int cols, int rows, const std::string& cwd)
    : scratch_(cwd), cols_(cols) {
    static std::atomic<int> serial{0};
    socket_ = "tmux" + std::to_string(serial++);
    std::string command = "cd '" + cwd + "' &&";
    for (const std::string& arg : argv) command += " '" + arg + "'";
    command += "; printf '\\033]2;exit %d\\033\\\\' $?; exec sleep 100000";
    tmux({"-f", "/dev/null", "new-session", "-d", "-s", "test", "-x", std::to_string(cols), "-y", std::to_string(rows),
          "/bin/sh", "-c", command, ";", "set-option", "-g", "status", "off", ";", "set-option", "-g", "allow-rename", "on", ";",
          "set-option", "-g", "bell-action", "any"});
}

TmuxConsole::~TmuxConsole() { tmux({"kill-server"}); }

std::string TmuxConsole::tmux(const std::vector<std::string>& args) const {
    std::vector<std::string> argv = {"env", "-C", scratch_, "tmux", "-u", "-S", socket_};
    argv.insert(argv.end(), args.begin(), args.end());
    return run(argv, scratch_).out;
}

void TmuxConsole::type(const std::string& text) { tmux({"send-keys", "-t", "test", "-l", text}); }

void TmuxConsole::press(const std::string& key_names) {
    std::vector<std::string> args = {"send-keys", "-t", "test"};
    std::istringstream names(key_names);
    for (std::string name; names >> name;) args.push_back(name);
    tmux(args);
}

// capture-pane gives UTF-8 rows without their trailing blanks; a row is
// padded by characters, not bytes.
std::vector<std::string> TmuxConsole::rows() const {
    std::istringstream lines(tmux({"capture-pane", "-p", "-t", "test"}));
    std::vector<std::string> rows;
    for (std::string line; std::getline(lines, line);) {
        pad_to(line, cols_);
        rows.push_back(line);
    }
    return rows;
}

std::string TmuxConsole::text() const {
    std::string all = "\n";
    for (const std::string& row : rows()) all += row + "|\n";
    return all;
}

bool TmuxConsole::wait_for(const std::function<bool()>& ready, Duration deadline) const {
    const auto end = std::chrono::steady_clock::now() + deadline;
    for (;;) {
        if (ready()) return true;
        if (std::chrono::steady_clock::now() >= end) return false;
        std::this_thread::sleep_for(POLL);
    }
}

bool TmuxConsole::wait_for_rows(const std::vector<std::string>& expected, Duration deadline) const {
    std::vector<std::string> want = expected;
    for (std::string& row : want) pad_to(row, cols_);
    return wait_for([&] { return rows() == want; }, deadline);
}

std::optional<int> TmuxConsole::exit_status() const {
    const std::string title = tmux({"display-message", "-p", "-t", "test", "#{pane_title}"});
    if (!title.starts_with("exit ")) return std::nullopt;
    return std::stoi(title.substr(5));
}

}  // namespace wine_test
