// A Windows console program run under wine in a tmux window: keys typed with
// tmux send-keys, the window's rows read with capture-pane. Wine's console
// draws on the window's terminal, so what tmux shows is what the console
// shows. Each window has a tmux server of its own, ended with it.
#pragma once

#include <chrono>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace wine_test {

using Duration = std::chrono::milliseconds;
// Generous: wine's first start in a prefix, and a machine under load.
constexpr Duration DEFAULT_DEADLINE{60000};

// What a command printed and how it ended.
struct Output {
    std::string out;
    std::string err;
    int status = -1;  // exit status; -1 when it did not exit normally
};

// Runs argv (argv[0] found on PATH) with standard input from /dev/null, and
// gives what it wrote; `scratch` is a folder for its outputs.
Output run(const std::vector<std::string>& argv, const std::string& scratch);

// The environment wine runs in: the prefix and wine's server folder inside
// the Windows build folder, wine's messages off, a UTF-8 locale for the
// terminal it draws on.
std::vector<std::string> wine_command(const std::vector<std::string>& windows_argv);

class TmuxConsole {
public:
    // Starts argv in a window of cols x rows in the folder cwd, which also
    // holds the tmux server's socket.
    TmuxConsole(const std::vector<std::string>& argv, int cols, int rows, const std::string& cwd);
    ~TmuxConsole();
    TmuxConsole(const TmuxConsole&) = delete;
    TmuxConsole& operator=(const TmuxConsole&) = delete;

    // Types text as it stands, each character a key.
    void type(const std::string& text);
    // Presses keys by tmux's names (Enter, Escape, PPage, C-c ...).
    void press(const std::string& key_names);
    // The window's rows, each padded with blanks to the window's width.
    std::vector<std::string> rows() const;
    std::string text() const;  // the rows one to a line, for messages
    // Waits until `ready` holds, up to the deadline.
    [[nodiscard]] bool wait_for(const std::function<bool()>& ready, Duration deadline = DEFAULT_DEADLINE) const;
    // Waits until the rows are `expected`; each expected row is padded.
    [[nodiscard]] bool wait_for_rows(const std::vector<std::string>& expected, Duration deadline = DEFAULT_DEADLINE) const;
    // The program's exit status once it has ended; none while it runs.
    std::optional<int> exit_status() const;

private:
    std::string tmux(const std::vector<std::string>& args) const;

    std::string socket_;
    std::string scratch_;
    int cols_;
};

}  // namespace wine_test
