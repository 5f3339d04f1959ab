// The command line's arguments, read with getopt_long in the order given
// (options and operands may mix; "--" ends the options), and checked by the
// screen's own entry rules and ranges.
#include "arguments.h"

#include <getopt.h>

#include <vector>

#include "console.h"
#include "nuldev.h"
#include "spectrum.h"

namespace cli {

const char USAGE[] =
    "Usage: nuldev                                     the interactive screen\n"
    "       nuldev table DEV [-p PCT] [-x MULT] [--format F]\n"
    "       nuldev deviation TONE [-x MULT] [--format F]\n"
    "       nuldev spectrum DEV TONE [--format F]\n"
    "       nuldev --help | --version\n"
    "\n"
    "  table      the null table for DEV kHz at 100 % modulation (0 to 500),\n"
    "             as the screen shows it: modulating frequencies in Hz\n"
    "  deviation  the deviation in kHz at which each component reaches each\n"
    "             null for a tone of TONE Hz (above 0, up to 1000000)\n"
    "  spectrum   the carrier and sidebands a spectrum analyser shows for DEV\n"
    "             kHz and a tone of TONE Hz, down to -60 dBc, and the bandwidths\n"
    "\n"
    "  -p, --mod PCT      modulation percentage, 1 to 150 (default 100)\n"
    "  -x, --mult MULT    oscillator multiplication factor, 1 to 50 (default 1)\n"
    "      --format F     text (default), csv or json\n"
    "  -h, --help         this text\n"
    "  -V, --version      the program's version\n"
    "\n"
    "Values follow the screen's entries: one number in full, at most 10\n"
    "characters for DEV, PCT and MULT, MULT a whole number. Bad arguments: a\n"
    "message on standard error and exit status 2.\n";

namespace {

constexpr int FORMAT_OPTION = 256;
const option LONG_OPTIONS[] = {
    {"help", no_argument, nullptr, 'h'},
    {"version", no_argument, nullptr, 'V'},
    {"mod", required_argument, nullptr, 'p'},
    {"mult", required_argument, nullptr, 'x'},
    {"format", required_argument, nullptr, FORMAT_OPTION},
    {nullptr, 0, nullptr, 0},
};

const char GENERAL_USAGE[] = "usage: nuldev table|deviation|spectrum ... (see nuldev --help)";
const char TABLE_USAGE[] = "usage: nuldev table DEV [-p PCT] [-x MULT] [--format F]";
const char DEVIATION_USAGE[] = "usage: nuldev deviation TONE [-x MULT] [--format F]";
const char SPECTRUM_USAGE[] = "usage: nuldev spectrum DEV TONE [--format F]";

// The screen's entry fields for DEV, PCT and MULT hold 10 characters.
constexpr std::size_t FIELD_LENGTH = 10;

// A value's rule: its name, its range, whether it is whole, whether it is
// typed into a screen field.
struct Rule {
    const char* name;
    double low;
    bool low_included;
    double high;
    bool whole;
    bool screen_field;
    const char* range;  // as the message says it
};
const Rule DEV_RULE{"DEV", DEV_RANGE.low, true, DEV_RANGE.high, false, true, "a number from 0 to 500 (kHz)"};
const Rule PCT_RULE{"PCT", MOD_RANGE.low, true, MOD_RANGE.high, false, true, "a number from 1 to 150 (%)"};
const Rule MULT_RULE{"MULT", MULT_RANGE.low, true, MULT_RANGE.high, true, true, "a whole number from 1 to 50"};
const Rule TONE_RULE{"TONE", 0.0, false, FREQUENCY_LIMIT, false, false, "a number above 0, up to 1000000 (Hz)"};

// The text as a message may show it: on one line, control bytes as '?'.
std::string shown(const std::string& text) {
    std::string out = text;
    for (char& c : out)
        if (static_cast<unsigned char>(c) < 32 || c == 127) c = '?';
    return out;
}

Parsed fail(const std::string& message) {
    Parsed parsed;
    parsed.kind = Parsed::error;
    parsed.message = message;
    return parsed;
}

// Reads text by rule into value; false with a message when it breaks it.
bool read_value(const std::string& text, const Rule& rule, Value& value, std::string& message) {
    const std::string quoted = std::string(rule.name) + " '" + shown(text) + "'";
    if (rule.screen_field && text.size() > FIELD_LENGTH) {
        message = quoted + " is longer than the 10 characters the screen's entry takes";
        return false;
    }
    const bool number = rule.whole ? con::is_whole(text.c_str()) : con::is_decimal(text.c_str());
    const double x = rule.whole ? static_cast<double>(con::atol(text.c_str())) : con::atof(text.c_str());
    const bool above_low = rule.low_included ? x >= rule.low : x > rule.low;
    if (!number || !above_low || !(x <= rule.high)) {
        message = quoted + " is not " + rule.range;
        return false;
    }
    value.text = text;
    value.number = x + 0.0;  // "-0" is read as 0
    return true;
}

// The option a getopt code stands for, as the messages name it.
const char* option_name(int code) {
    switch (code) {
        case 'p': return "-p (--mod)";
        case 'x': return "-x (--mult)";
        case FORMAT_OPTION: return "--format";
        default: return "?";
    }
}

const char* command_usage(Command command) {
    switch (command) {
        case Command::table: return TABLE_USAGE;
        case Command::deviation: return DEVIATION_USAGE;
        default: return SPECTRUM_USAGE;
    }
}

// What getopt_long found, before any value is checked.
struct Scanned {
    std::vector<std::string> operands;
    const char* mod = nullptr;
    const char* mult = nullptr;
    const char* format = nullptr;
};

// A negative number reaches getopt as options; named as the value it is.
std::string unknown_option(const char* element) {
    if (element[0] == '-' && con::is_decimal(element))
        return std::string("'") + shown(element) +
               "' is read as an option; no value may be negative (a value beginning with - goes after --)";
    return std::string("unknown or ambiguous option '") + shown(element) + "'; " + GENERAL_USAGE;
}

// Runs getopt_long over the arguments; an answer when it ends the reading.
bool scan(int argc, char** argv, Scanned& found, Parsed& answer) {
    std::vector<char*> args(argv, argv + argc);
    args.push_back(nullptr);
    opterr = 0;
    optind = 0;  // glibc: start afresh
    for (;;) {
        const int element = optind == 0 ? 1 : optind;
        const int code = getopt_long(argc, args.data(), "-:hVp:x:", LONG_OPTIONS, nullptr);
        switch (code) {
            case -1:
                for (int i = optind; i < argc; ++i) found.operands.emplace_back(args[static_cast<std::size_t>(i)]);
                return true;
            case 1: found.operands.emplace_back(optarg); break;
            case 'h': answer.kind = Parsed::help; return false;
            case 'V': answer.kind = Parsed::version; return false;
            case 'p': found.mod = optarg; break;
            case 'x': found.mult = optarg; break;
            case FORMAT_OPTION: found.format = optarg; break;
            case ':':
                answer = fail(std::string("option ") + option_name(optopt) + " needs a value; " + GENERAL_USAGE);
                return false;
            default:
                answer = fail(unknown_option(args[static_cast<std::size_t>(element)]));
                return false;
        }
    }
}

bool read_command(const std::string& word, Command& command) {
    if (word == "table") command = Command::table;
    else if (word == "deviation") command = Command::deviation;
    else if (word == "spectrum") command = Command::spectrum;
    else return false;
    return true;
}

bool read_format(const std::string& word, Format& format) {
    if (word == "text") format = Format::text;
    else if (word == "csv") format = Format::csv;
    else if (word == "json") format = Format::json;
    else return false;
    return true;
}

// The operands' names of each command, in order.
std::vector<const Rule*> operand_rules(Command command) {
    switch (command) {
        case Command::table: return {&DEV_RULE};
        case Command::deviation: return {&TONE_RULE};
        default: return {&DEV_RULE, &TONE_RULE};
    }
}

// Checks the options against the command and reads their values.
bool read_options(const Scanned& found, Request& request, std::string& message) {
    const std::string usage = command_usage(request.command);
    const bool takes_mod = request.command == Command::table;
    const bool takes_mult = request.command != Command::spectrum;
    if ((found.mod && !takes_mod) || (found.mult && !takes_mult)) {
        message = std::string("option ") + option_name(found.mod && !takes_mod ? 'p' : 'x') +
                  " is not one of this command's; " + usage;
        return false;
    }
    if (found.format && !read_format(found.format, request.format)) {
        message = std::string("unknown format '") + shown(found.format) + "' (text, csv or json)";
        return false;
    }
    if (found.mod && !read_value(found.mod, PCT_RULE, request.mod, message)) return false;
    return !found.mult || read_value(found.mult, MULT_RULE, request.mult, message);
}

// Reads the command's operands into request.
bool read_operands(const std::vector<std::string>& operands, Request& request, std::string& message) {
    const std::vector<const Rule*> rules = operand_rules(request.command);
    const std::string usage = command_usage(request.command);
    if (operands.size() - 1 < rules.size()) {
        message = std::string("missing ") + rules[operands.size() - 1]->name + "; " + usage;
        return false;
    }
    if (operands.size() - 1 > rules.size()) {
        message = "extra argument '" + shown(operands[rules.size() + 1]) + "'; " + usage;
        return false;
    }
    for (std::size_t i = 0; i < rules.size(); ++i) {
        Value& value = rules[i] == &TONE_RULE ? request.tone : request.dev;
        if (!read_value(operands[i + 1], *rules[i], value, message)) return false;
    }
    return true;
}

// The spectrum's one limit beyond its values' ranges.
bool check_index(const Request& request, std::string& message) {
    if (request.command != Command::spectrum) return true;
    const double beta = modulation_index(request.dev.number, request.tone.number);
    if (beta <= MAX_INDEX) return true;
    message = "DEV " + shown(request.dev.text) + " kHz and TONE " + shown(request.tone.text) +
              " Hz give a modulation index of " + plain(beta) + "; spectrum takes one up to 1000";
    return false;
}

}  // namespace

Parsed parse_arguments(int argc, char** argv) {
    Parsed parsed;
    Scanned found;
    if (!scan(argc, argv, found, parsed)) return parsed;
    if (found.operands.empty()) return fail(std::string("no command; ") + GENERAL_USAGE);
    Request& request = parsed.request;
    if (!read_command(found.operands[0], request.command))
        return fail("unknown command '" + shown(found.operands[0]) + "' (table, deviation or spectrum; see nuldev --help)");
    std::string message;
    if (!read_options(found, request, message) || !read_operands(found.operands, request, message) ||
        !check_index(request, message))
        return fail(message);
    return parsed;
}

}  // namespace cli
