// Runs the real nuldev binary with arguments, no terminal anywhere: standard
// input from /dev/null, standard output and error into files, and gives back
// what it wrote and how it ended.
#pragma once

#include <string>
#include <vector>

namespace cli_test {

struct Result {
    std::string out;
    std::string err;
    int status = -1;  // exit status, or -1 when ended by a signal
    int signal = 0;   // the signal that ended it, or 0
};

enum class Stdout { file, dev_full, closed, broken_pipe };

// Runs nuldev with args. With Stdout::broken_pipe, standard output is a pipe
// whose reading end is already closed, and SIGPIPE is ignored when
// ignore_sigpipe is set (default disposition otherwise).
Result run(const std::vector<std::string>& args, Stdout to = Stdout::file, bool ignore_sigpipe = false);

// Runs nuldev with args and input as its standard input.
Result run_with_input(const std::vector<std::string>& args, const std::string& input);

// The text of a file in the golden folder.
std::string golden(const std::string& name);

// Splits csv text into lines of fields (no quoting: the output never quotes).
std::vector<std::vector<std::string>> csv_rows(const std::string& text);

}  // namespace cli_test
