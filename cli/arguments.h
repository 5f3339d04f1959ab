// The command line's arguments: what was asked for, or why it cannot be done.
#pragma once

#include <string>
#include <vector>

#include "formats.h"

namespace cli {

enum class Command { table, deviation, spectrum, approach, tone };

// One value as typed and as read: text is the argument itself.
struct Value {
    std::string text;
    double number = 0.0;
};

struct Request {
    Command command = Command::table;
    Format format = Format::text;
    // table: the deviations, kHz at 100 % modulation; deviation: the tones, Hz.
    std::vector<Value> values;
    Value dev{"0", 0.0};      // kHz at 100 % modulation
    Value mod{"100", 100.0};  // % modulation
    Value mult{"1", 1.0};     // multiplier, a whole number
    Value tone;               // Hz
    int order = 0;            // approach: the component watched, 0 the carrier
    double seconds = 10.0;    // tone: its length
    int rate = 0;             // tone: samples a second; 0 for the lowest that suits
    double level_dbfs = -6.0; // tone: its peak
    std::string output;       // tone: the file, or empty for standard output
};

// What the arguments come to: a request to run, or an answer to give at once.
struct Parsed {
    enum Kind { run, help, version, error } kind = run;
    Request request;
    std::string message;  // for an error: one line naming the fault
};

// Gives the whole of standard input; called only when an operand is "-".
using InputReader = std::string (*)();

// Reads the arguments after the program's name, by getopt_long's rules;
// argv is not changed.
Parsed parse_arguments(int argc, char** argv, InputReader read_input);

// The usage text of --help.
extern const char USAGE[];

}  // namespace cli
