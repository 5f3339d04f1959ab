// The command line: reads the arguments, works out the answer, writes it.
#include "command_line.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>

#ifdef _WIN32
#include <fcntl.h>
#include <io.h>
#define NULDEV_ISATTY _isatty
#else
#include <unistd.h>
#define NULDEV_ISATTY isatty
#endif

#include "approach.h"
#include "arguments.h"
#include "null_tables.h"
#include "spectrum.h"
#include "tone.h"

namespace cli {
namespace {

constexpr int BAD_ARGUMENTS = 2;
constexpr int WRITE_FAILED = 1;

// The answer; a batch's in blocks through flush as it goes, and what is left.
std::string answer(const Request& request, const Flush& flush) {
    const double dev = request.dev.number;
    const double tone = request.tone.number;
    switch (request.command) {
        case Command::table: return table_output(request, flush);
        case Command::deviation: return deviation_output(request, flush);
        case Command::approach: return approach_output(approach(dev, tone, request.order), request.format);
        default: return spectrum_output(spectrum(dev, tone), request.format);
    }
}

// The whole of standard input.
std::string read_standard_input() {
    std::string text;
    char buffer[65536];
    for (std::size_t got; (got = std::fread(buffer, 1, sizeof buffer, stdin)) > 0;) text.append(buffer, got);
    return text;
}

// Whether all of text went to standard output.
bool put_out(const std::string& text) { return std::fwrite(text.data(), 1, text.size(), stdout) == text.size(); }

// The message for output that did not go, and its status.
int write_failed() {
    const int error = errno;
    std::fprintf(stderr, "nuldev: cannot write standard output: %s\n",
                 error != 0 ? std::strerror(error) : "write error");
    return WRITE_FAILED;
}

// Writes text to standard output and makes sure it went: a write that fails
// (a full disk, a closed pipe when SIGPIPE is ignored) is an error, status 1.
int write_out(const std::string& text) {
    errno = 0;
    if (put_out(text) && std::fflush(stdout) == 0) return 0;
    return write_failed();
}

// The answer written as it is worked out, and made sure of as write_out does.
int answer_out(const Request& request) {
    errno = 0;
    bool failed = false;
    const Flush flush = [&failed](std::string& text) {
        failed = !put_out(text);
        text.clear();
        return !failed;
    };
    const std::string rest = answer(request, flush);
    if (failed) return write_failed();
    return write_out(rest);
}

// The tone, to its file or to standard output; never to a terminal.
int tone_out(const Request& request) {
    if (!tone_available() || (request.output.empty() && NULDEV_ISATTY(1))) {
        std::string message;
        if (tone_available())
            message = "the tone is a WAV file and standard output is a terminal: give -o FILE or send it to a "
                      "player (nuldev tone HZ | aplay)";
        else
            write_tone({}, "", message);
        std::fprintf(stderr, "nuldev: %s\n", message.c_str());
        return BAD_ARGUMENTS;
    }
#ifdef _WIN32
    if (request.output.empty()) _setmode(_fileno(stdout), _O_BINARY);  // the WAV's bytes as they are
#endif
    const ToneRequest tone{request.tone.number, request.seconds, request.rate, request.level_dbfs};
    std::string message;
    if (write_tone(tone, request.output, message)) return 0;
    std::fprintf(stderr, "nuldev: %s\n", message.c_str());
    return WRITE_FAILED;
}

}  // namespace

int run(int argc, char** argv) {
    const Parsed parsed = parse_arguments(argc, argv, read_standard_input);
    switch (parsed.kind) {
        case Parsed::help: return write_out(USAGE);
        case Parsed::version: return write_out("nuldev " NULDEV_VERSION "\n");
        case Parsed::error: std::fprintf(stderr, "nuldev: %s\n", parsed.message.c_str()); return BAD_ARGUMENTS;
        default: break;
    }
    if (parsed.request.command == Command::tone) return tone_out(parsed.request);
    return answer_out(parsed.request);
}

}  // namespace cli
