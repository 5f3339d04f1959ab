// The command line: reads the arguments, works out the answer, writes it.
#include "command_line.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>

#include "arguments.h"
#include "null_tables.h"
#include "spectrum.h"

namespace cli {
namespace {

constexpr int BAD_ARGUMENTS = 2;
constexpr int WRITE_FAILED = 1;

std::string answer(const Request& request) {
    switch (request.command) {
        case Command::table: return table_output(request);
        case Command::deviation: return deviation_output(request);
        default: {
            const double dev = request.dev.number;
            const double tone = request.tone.number;
            return spectrum_output(spectrum(dev, tone), dev, tone, request.format);
        }
    }
}

// Writes text to standard output and makes sure it went: a write that fails
// (a full disk, a closed pipe when SIGPIPE is ignored) is an error, status 1.
int write_out(const std::string& text) {
    errno = 0;
    const bool written = std::fwrite(text.data(), 1, text.size(), stdout) == text.size();
    if (written && std::fflush(stdout) == 0) return 0;
    const int error = errno;
    std::fprintf(stderr, "nuldev: cannot write standard output: %s\n",
                 error != 0 ? std::strerror(error) : "write error");
    return WRITE_FAILED;
}

}  // namespace

int run(int argc, char** argv) {
    const Parsed parsed = parse_arguments(argc, argv);
    switch (parsed.kind) {
        case Parsed::help: return write_out(USAGE);
        case Parsed::version: return write_out("nuldev " NULDEV_VERSION "\n");
        case Parsed::error: std::fprintf(stderr, "nuldev: %s\n", parsed.message.c_str()); return BAD_ARGUMENTS;
        default: return write_out(answer(parsed.request));
    }
}

}  // namespace cli
