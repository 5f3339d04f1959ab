// The command line's arguments: what was asked for, or why it cannot be done.
#pragma once

#include <string>

#include "formats.h"

namespace cli {

enum class Command { table, deviation, spectrum };

// One value as typed and as read: text is the argument itself.
struct Value {
    std::string text;
    double number = 0.0;
};

struct Request {
    Command command = Command::table;
    Format format = Format::text;
    Value dev{"0", 0.0};      // kHz at 100 % modulation
    Value mod{"100", 100.0};  // % modulation
    Value mult{"1", 1.0};     // multiplier, a whole number
    Value tone;               // Hz
};

// What the arguments come to: a request to run, or an answer to give at once.
struct Parsed {
    enum Kind { run, help, version, error } kind = run;
    Request request;
    std::string message;  // for an error: one line naming the fault
};

// Reads the arguments after the program's name, by getopt_long's rules;
// argv is not changed.
Parsed parse_arguments(int argc, char** argv);

// The usage text of --help.
extern const char USAGE[];

}  // namespace cli
