// The runner of the command-line tests.
#include "cli_run.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <stdexcept>

namespace cli_test {
namespace {

// A file that can't be opened gives an empty string rather than an error; golden() relies on that.
std::string read_all(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

std::string temp_file() {
    // mkstemp overwrites the X's in place, so the name must be a writable array. The file is left
    // behind, empty, for the caller to remove.
    char name[] = "/tmp/nuldev_cli_XXXXXX";
    const int fd = mkstemp(name);
    if (fd < 0) throw std::runtime_error("mkstemp failed");
    close(fd);
    return name;
}

// Where standard output goes; the pipe's ends when it is a broken pipe.
void set_stdout(posix_spawn_file_actions_t& actions, Stdout to, const std::string& out_path, int pipe_write) {
    // The actions run in the child. The file case needs no O_CREAT, as temp_file has already
    // created out_path; in the other cases that file stays empty, and so does Result::out.
    switch (to) {
        case Stdout::file: posix_spawn_file_actions_addopen(&actions, 1, out_path.c_str(), O_WRONLY | O_TRUNC, 0); break;
        case Stdout::dev_full: posix_spawn_file_actions_addopen(&actions, 1, "/dev/full", O_WRONLY, 0); break;
        case Stdout::closed: posix_spawn_file_actions_addclose(&actions, 1); break;
        case Stdout::broken_pipe: posix_spawn_file_actions_adddup2(&actions, pipe_write, 1); break;
    }
}

// Runs nuldev with standard input from the file in_path.
Result run_from(const std::vector<std::string>& args, Stdout to, bool ignore_sigpipe, const std::string& in_path) {
    const std::string out_path = temp_file();
    const std::string err_path = temp_file();
    int ends[2] = {-1, -1};
    if (to == Stdout::broken_pipe) {
        if (pipe(ends) != 0) throw std::runtime_error("pipe failed");
        // Closed before the spawn, so the child inherits no reading end that would keep the pipe
        // whole.
        close(ends[0]);
    }
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 0, in_path.c_str(), O_RDONLY, 0);
    set_stdout(actions, to, out_path, ends[1]);
    posix_spawn_file_actions_addopen(&actions, 2, err_path.c_str(), O_WRONLY | O_TRUNC, 0);
    // An ignored SIGPIPE is inherited through exec; a default one is set so.
    posix_spawnattr_t attributes;
    posix_spawnattr_init(&attributes);
    sigset_t defaults;
    sigemptyset(&defaults);
    if (!ignore_sigpipe) sigaddset(&defaults, SIGPIPE);
    posix_spawnattr_setsigdefault(&attributes, &defaults);
    // Without this flag the set of default signals above is ignored.
    posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSIGDEF);
    // Spawn attributes can reset a signal to default but not ignore it, so the parent's own
    // disposition is changed for the spawn and put back after it.
    void (*before)(int) = std::signal(SIGPIPE, ignore_sigpipe ? SIG_IGN : SIG_DFL);

    std::vector<std::string> argv_text{NULDEV_BINARY};
    argv_text.insert(argv_text.end(), args.begin(), args.end());
    std::vector<char*> argv;
    argv.reserve(argv_text.size() + 1);
    // The pointers go into argv_text's strings, so argv_text must be complete by now: growing it
    // could move them.
    for (std::string& a : argv_text) argv.push_back(a.data());
    argv.push_back(nullptr);
    pid_t pid = -1;
    const int spawned = posix_spawn(&pid, NULDEV_BINARY, &actions, &attributes, argv.data(), environ);
    std::signal(SIGPIPE, before);
    posix_spawn_file_actions_destroy(&actions);
    posix_spawnattr_destroy(&attributes);
    // The parent's copy of the writing end; it is -1 unless the pipe was made. Closed before the
    // check below, so a failed spawn doesn't leak it.
    if (ends[1] >= 0) close(ends[1]);
    if (spawned != 0) throw std::runtime_error("posix_spawn failed");

    int raw = 0;
    while (waitpid(pid, &raw, 0) < 0) {
    }
    Result result;
    // Read only after the child has ended, when its output is complete.
    result.out = read_all(out_path);
    result.err = read_all(err_path);
    // Only one of these two holds; the other field keeps its default from Result.
    if (WIFEXITED(raw)) result.status = WEXITSTATUS(raw);
    if (WIFSIGNALED(raw)) result.signal = WTERMSIG(raw);
    std::remove(out_path.c_str());
    std::remove(err_path.c_str());
    return result;
}

}  // namespace

Result run(const std::vector<std::string>& args, Stdout to, bool ignore_sigpipe) {
    return run_from(args, to, ignore_sigpipe, "/dev/null");
}

Result run_with_input(const std::vector<std::string>& args, const std::string& input) {
    const std::string in_path = temp_file();
    {
        // The block closes the stream, which flushes the input to disk before the child opens it.
        std::ofstream in(in_path, std::ios::binary);
        in << input;
    }
    Result result = run_from(args, Stdout::file, false, in_path);
    std::remove(in_path.c_str());
    return result;
}

std::string golden(const std::string& name) {
    std::string text = read_all(std::string(CLI_GOLDEN_DIR) + "/" + name);
    // An empty golden file counts as missing.
    if (text.empty()) throw std::runtime_error("no golden file " + name);
    return text;
}

std::vector<std::vector<std::string>> csv_rows(const std::string& text) {
    std::vector<std::vector<std::string>> rows;
    std::istringstream lines(text);
    std::string line;
    while (std::getline(lines, line)) {
        // Starting with one field makes "a,,b" three fields, "a," two, and a blank line one empty
        // field.
        std::vector<std::string> fields(1);
        for (char c : line) {
            if (c == ',') fields.emplace_back();
            else fields.back() += c;
        }
        rows.push_back(fields);
    }
    return rows;
}

}  // namespace cli_test
