// The command line's arguments, read with getopt_long in the order given
// (options and operands may mix; "--" ends the options), and checked by the
// screen's own entry rules and ranges.
#include "arguments.h"

#include <getopt.h>

#include <vector>

#include "console.h"
#include "nuldev.h"
#include "spectrum.h"
#include "tone.h"

namespace cli {

const char USAGE[] =
    "Usage: nuldev                                     the interactive screen\n"
    "       nuldev table DEV... [-p PCT] [-x MULT] [--format F]\n"
    "       nuldev deviation TONE... [-x MULT] [--format F]\n"
    "       nuldev spectrum DEV TONE [--format F]\n"
    "       nuldev approach DEV TONE [--order N] [--format F]\n"
    "       nuldev tone HZ [-t SECONDS] [-r RATE] [-l DBFS] [-o FILE]\n"
    "       nuldev --help | --version\n"
    "\n"
    "  table      the null table for DEV kHz at 100 % modulation (0 to 500),\n"
    "             as the screen shows it: modulating frequencies in Hz\n"
    "  deviation  the deviation in kHz at which each component reaches each\n"
    "             null for a tone of TONE Hz (above 0, up to 1000000)\n"
    "  spectrum   the carrier and sidebands a spectrum analyser shows for DEV\n"
    "             kHz and a tone of TONE Hz, down to -60 dBc, and the bandwidths\n"
    "  approach   the level of the carrier (or of sideband N) while the audio is\n"
    "             raised from nothing to DEV kHz at TONE Hz, each null numbered\n"
    "  tone       a sine of HZ Hz as a WAV file, mono, 24-bit, to FILE or to\n"
    "             standard output when that is not a terminal\n"
    "\n"
    "  -p, --mod PCT      modulation percentage, 1 to 150 (default 100)\n"
    "  -x, --mult MULT    oscillator multiplication factor, 1 to 50 (default 1)\n"
    "      --order N      approach: the sideband watched, 0 (the carrier) to 100\n"
    "  -t, --seconds S    tone: its length, 0.02 to 3600 s (default 10)\n"
    "  -r, --rate RATE    tone: samples a second, 8000 to 192000 (default 48000,\n"
    "                     or 96000 or 192000 where the tone needs it)\n"
    "  -l, --level DBFS   tone: its peak, -120 to 0 dBFS (default -6)\n"
    "  -o, --output FILE  tone: the file to write (default standard output)\n"
    "      --format F     text (default), csv or json; for spectrum also svg\n"
    "                     and plot, for approach also svg\n"
    "  -h, --help         this text\n"
    "  -V, --version      the program's version\n"
    "\n"
    "A DEV or TONE of - reads the values from standard input, one a line; blank\n"
    "lines and lines beginning with # are skipped. Values follow the screen's\n"
    "entries: one number in full, MULT a whole number. csv and json numbers carry\n"
    "at most 10 significant digits. Bad arguments: a message on standard error\n"
    "and exit status 2. The tone's frequency is as exact as the sound card's\n"
    "clock: check it with a counter.\n"
    "\n"
    "Examples:\n"
    "  nuldev table 75 --format csv\n"
    "  seq 5 5 75 | nuldev table - --format csv > nulls.csv\n"
    "  nuldev deviation 2079\n"
    "  nuldev spectrum 75 13586.8 --format svg > spectrum.svg\n"
    "  nuldev spectrum 75 13586.8 --format plot\n"
    "  nuldev approach 75 13586.8\n"
    "  nuldev approach 75 13586.8 --order 1 --format svg > approach.svg\n"
    "  nuldev tone 2079.15 -t 60 | aplay\n"
    "  nuldev tone 13586.8 -l -10 -o null2.wav\n";

namespace {

enum Code { FORMAT_OPTION = 256, ORDER_OPTION };

const option LONG_OPTIONS[] = {
    {"help", no_argument, nullptr, 'h'},
    {"version", no_argument, nullptr, 'V'},
    {"mod", required_argument, nullptr, 'p'},
    {"mult", required_argument, nullptr, 'x'},
    {"format", required_argument, nullptr, FORMAT_OPTION},
    {"order", required_argument, nullptr, ORDER_OPTION},
    {"seconds", required_argument, nullptr, 't'},
    {"rate", required_argument, nullptr, 'r'},
    {"level", required_argument, nullptr, 'l'},
    {"output", required_argument, nullptr, 'o'},
    {nullptr, 0, nullptr, 0},
};

const char GENERAL_USAGE[] = "usage: nuldev table|deviation|spectrum|approach|tone ... (see nuldev --help)";

// A value's rule: its name, its range, whether it is whole.
struct Rule {
    const char* name;
    double low;
    bool low_included;
    double high;
    bool whole;
    const char* range;  // as the message says it
};
const Rule DEV_RULE{"DEV", DEV_RANGE.low, true, DEV_RANGE.high, false, "a number from 0 to 500 (kHz)"};
const Rule PCT_RULE{"PCT", MOD_RANGE.low, true, MOD_RANGE.high, false, "a number from 1 to 150 (%)"};
const Rule MULT_RULE{"MULT", MULT_RANGE.low, true, MULT_RANGE.high, true, "a whole number from 1 to 50"};
const Rule TONE_RULE{"TONE", 0.0, false, FREQUENCY_LIMIT, false, "a number above 0, up to 1000000 (Hz)"};
const Rule ORDER_RULE{"N", 0.0, true, 100.0, true, "a whole number from 0 to 100"};
const Rule HZ_RULE{"HZ", 0.0, false, FREQUENCY_LIMIT, false, "a number above 0 (Hz)"};
const Rule SECONDS_RULE{"SECONDS", 2 * FADE_SECONDS, true, 3600.0, false, "a number from 0.02 to 3600"};
const Rule RATE_RULE{"RATE", 8000.0, true, 192000.0, true, "a whole number from 8000 to 192000"};
const Rule LEVEL_RULE{"DBFS", -120.0, true, 0.0, false, "a number from -120 to 0"};

// Each command's operands, usage, options and formats.
struct CommandInfo {
    const char* word;
    Command command;
    std::vector<const Rule*> operands;
    bool batch;  // its one operand may be given many times, or as -
    const char* usage;
    const char* options;  // the short letters and long codes it takes, as text
    std::vector<Format> formats;
};

const std::vector<CommandInfo>& commands() {
    static const std::vector<CommandInfo> all = {
        {"table", Command::table, {&DEV_RULE}, true, "usage: nuldev table DEV... [-p PCT] [-x MULT] [--format F]",
         "px", {Format::text, Format::csv, Format::json}},
        {"deviation", Command::deviation, {&TONE_RULE}, true, "usage: nuldev deviation TONE... [-x MULT] [--format F]",
         "x", {Format::text, Format::csv, Format::json}},
        {"spectrum", Command::spectrum, {&DEV_RULE, &TONE_RULE}, false, "usage: nuldev spectrum DEV TONE [--format F]",
         "", {Format::text, Format::csv, Format::json, Format::svg, Format::plot}},
        {"approach", Command::approach, {&DEV_RULE, &TONE_RULE}, false,
         "usage: nuldev approach DEV TONE [--order N] [--format F]", "n",
         {Format::text, Format::csv, Format::json, Format::svg}},
        {"tone", Command::tone, {&HZ_RULE}, false, "usage: nuldev tone HZ [-t SECONDS] [-r RATE] [-l DBFS] [-o FILE]",
         "trlo", {}},
    };
    return all;
}

const char* format_name(Format format) {
    switch (format) {
        case Format::text: return "text";
        case Format::csv: return "csv";
        case Format::json: return "json";
        case Format::svg: return "svg";
        default: return "plot";
    }
}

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
    const bool is_number = rule.whole ? con::is_whole(text.c_str()) : con::is_decimal(text.c_str());
    const double x = rule.whole ? static_cast<double>(con::atol(text.c_str())) : con::atof(text.c_str());
    const bool above_low = rule.low_included ? x >= rule.low : x > rule.low;
    if (!is_number || !above_low || !(x <= rule.high)) {
        message = std::string(rule.name) + " '" + shown(text) + "' is not " + rule.range;
        return false;
    }
    value.text = text;
    value.number = x + 0.0;  // "-0" is read as 0
    return true;
}

// The option a getopt code stands for, as the messages name it.
std::string option_name(int code) {
    switch (code) {
        case 'p': return "-p (--mod)";
        case 'x': return "-x (--mult)";
        case 't': return "-t (--seconds)";
        case 'r': return "-r (--rate)";
        case 'l': return "-l (--level)";
        case 'o': return "-o (--output)";
        case FORMAT_OPTION: return "--format";
        case ORDER_OPTION: return "--order";
        default: return "?";
    }
}

// The letter of an option in CommandInfo::options.
char option_letter(int code) {
    if (code == FORMAT_OPTION) return 'f';
    if (code == ORDER_OPTION) return 'n';
    return static_cast<char>(code);
}

// What getopt_long found, before any value is checked.
struct Scanned {
    std::vector<std::string> operands;
    std::vector<std::pair<int, std::string>> options;  // code and value, in order
    int answers = 0;  // --help and --version given
    Parsed::Kind answer = Parsed::run;
};

// A negative number reaches getopt as options; named as the value it is.
std::string unknown_option(const char* element) {
    if (element[0] == '-' && con::is_decimal(element))
        return std::string("'") + shown(element) + "' is read as an option; no value here may be negative";
    return std::string("unknown or ambiguous option '") + shown(element) + "'; " + GENERAL_USAGE;
}

// Runs getopt_long over the arguments; false with a message at a fault.
bool scan(int argc, char** argv, Scanned& found, std::string& message) {
    std::vector<char*> args(argv, argv + argc);
    args.push_back(nullptr);
    opterr = 0;
    optind = 0;  // glibc: start afresh
    for (;;) {
        const int element = optind == 0 ? 1 : optind;
        const int code = getopt_long(argc, args.data(), "-:hVp:x:t:r:l:o:", LONG_OPTIONS, nullptr);
        switch (code) {
            case -1:
                for (int i = optind; i < argc; ++i) found.operands.emplace_back(args[static_cast<std::size_t>(i)]);
                return true;
            case 1: found.operands.emplace_back(optarg); break;
            case 'h': ++found.answers; found.answer = Parsed::help; break;
            case 'V': ++found.answers; found.answer = Parsed::version; break;
            case ':':
                message = "option " + option_name(optopt) + " needs a value; " + GENERAL_USAGE;
                return false;
            case '?':
                message = unknown_option(args[static_cast<std::size_t>(element)]);
                return false;
            default: found.options.emplace_back(code, optarg); break;
        }
    }
}

// The values of a batch operand's standard input: one a line, blank lines and
// # comments skipped, surrounding blanks and a carriage return dropped.
bool read_lines(const std::string& input, const Rule& rule, std::vector<Value>& values, std::string& message) {
    std::size_t start = 0;
    for (int number = 1; start < input.size(); ++number) {
        std::size_t end = input.find('\n', start);
        if (end == std::string::npos) end = input.size();
        std::string line = input.substr(start, end - start);
        start = end + 1;
        const std::size_t first = line.find_first_not_of(" \t\r");
        if (first == std::string::npos || line[first] == '#') continue;
        line = line.substr(first, line.find_last_not_of(" \t\r") + 1 - first);
        Value value;
        if (!read_value(line, rule, value, message)) {
            message.insert(0, "standard input, line " + std::to_string(number) + ": ");
            return false;
        }
        values.push_back(value);
    }
    if (!values.empty()) return true;
    message = std::string("no ") + rule.name + " on standard input";
    return false;
}

// The batch operand's values, from the arguments and from standard input.
bool read_batch(const std::vector<std::string>& operands, const CommandInfo& info, InputReader read_input,
                Request& request, std::string& message) {
    const Rule& rule = *info.operands[0];
    bool read_stdin = false;
    for (std::size_t i = 1; i < operands.size(); ++i) {
        if (operands[i] == "-") {
            if (read_stdin) {
                message = "standard input (-) may be given once; " + std::string(info.usage);
                return false;
            }
            read_stdin = true;
            if (!read_lines(read_input(), rule, request.values, message)) return false;
            continue;
        }
        Value value;
        if (!read_value(operands[i], rule, value, message)) return false;
        request.values.push_back(value);
    }
    return true;
}

// Reads the command's operands into request.
bool read_operands(const std::vector<std::string>& operands, const CommandInfo& info, InputReader read_input,
                   Request& request, std::string& message) {
    const std::size_t given = operands.size() - 1;
    if (given < info.operands.size()) {
        message = std::string("missing ") + info.operands[given]->name + "; " + info.usage;
        return false;
    }
    if (info.batch) return read_batch(operands, info, read_input, request, message);
    if (given > info.operands.size()) {
        message = "extra argument '" + shown(operands[info.operands.size() + 1]) + "'; " + info.usage;
        return false;
    }
    for (std::size_t i = 0; i < info.operands.size(); ++i) {
        Value& value = info.operands[i] == &DEV_RULE ? request.dev : request.tone;
        if (!read_value(operands[i + 1], *info.operands[i], value, message)) return false;
    }
    return true;
}

bool read_format(const std::string& word, const CommandInfo& info, Format& format, std::string& message) {
    std::string names;
    for (Format f : info.formats) {
        if (word == format_name(f)) {
            format = f;
            return true;
        }
        names += names.empty() ? "" : ", ";
        names += format_name(f);
    }
    message = "unknown format '" + shown(word) + "' for " + info.word + " (" + names + ")";
    return false;
}

// Reads one option's value into request.
bool read_option(int code, const std::string& text, const CommandInfo& info, Request& request, std::string& message) {
    Value value;
    switch (code) {
        case FORMAT_OPTION: return read_format(text, info, request.format, message);
        case 'p': return read_value(text, PCT_RULE, request.mod, message);
        case 'x': return read_value(text, MULT_RULE, request.mult, message);
        case 'o':
            if (text.empty()) {
                message = "option -o (--output) needs a file name";
                return false;
            }
            request.output = text == "-" ? "" : text;
            return true;
        default: break;
    }
    const Rule& rule = code == ORDER_OPTION ? ORDER_RULE : code == 't' ? SECONDS_RULE : code == 'r' ? RATE_RULE : LEVEL_RULE;
    if (!read_value(text, rule, value, message)) return false;
    if (code == ORDER_OPTION) request.order = static_cast<int>(value.number);
    if (code == 't') request.seconds = value.number;
    if (code == 'r') request.rate = static_cast<int>(value.number);
    if (code == 'l') request.level_dbfs = value.number;
    return true;
}

bool read_options(const Scanned& found, const CommandInfo& info, Request& request, std::string& message) {
    for (const auto& [code, text] : found.options) {
        const char letter = option_letter(code);
        if (letter != 'f' && std::string(info.options).find(letter) == std::string::npos) {
            message = "option " + option_name(code) + " is not one of this command's; " + info.usage;
            return false;
        }
        if (letter == 'f' && info.formats.empty()) {
            message = std::string("option --format is not one of this command's; ") + info.usage;
            return false;
        }
        if (!read_option(code, text, info, request, message)) return false;
    }
    return true;
}

// The limits that join two values: the index of spectrum and approach, the
// tone against its rate.
bool check_together(Request& request, std::string& message) {
    const Command c = request.command;
    if (c == Command::spectrum || c == Command::approach) {
        if (c == Command::approach && request.dev.number <= 0.0) {
            message = "DEV '" + shown(request.dev.text) + "' gives no modulation; approach takes DEV above 0";
            return false;
        }
        if (index_within_limit(request.dev.number, request.tone.number)) return true;
        message = "DEV " + shown(request.dev.text) + " kHz and TONE " + shown(request.tone.text) +
                  " Hz give a modulation index of " + number(modulation_index(request.dev.number, request.tone.number)) +
                  "; " + (c == Command::spectrum ? "spectrum" : "approach") + " takes one up to 1000";
        return false;
    }
    if (c != Command::tone) return true;
    const double hz = request.tone.number;
    if (request.rate == 0) {
        request.rate = rate_for(hz);
        if (request.rate != 0) return true;
        message = "HZ '" + shown(request.tone.text) + "' is not below " + number(TONE_BAND * HIGH_RATES[1]) +
                  " Hz, 0.45 of the highest rate, 192000";
        return false;
    }
    if (hz < TONE_BAND * request.rate) return true;
    message = "HZ '" + shown(request.tone.text) + "' is not below " + number(TONE_BAND * request.rate) +
              " Hz, 0.45 of RATE " + std::to_string(request.rate);
    return false;
}

const CommandInfo* find_command(const std::string& word) {
    for (const CommandInfo& info : commands())
        if (word == info.word) return &info;
    return nullptr;
}

}  // namespace

Parsed parse_arguments(int argc, char** argv, InputReader read_input) {
    Scanned found;
    std::string message;
    if (!scan(argc, argv, found, message)) return fail(message);
    if (found.answers > 0) {
        if (found.answers > 1 || argc > 2)
            return fail(std::string(found.answer == Parsed::help ? "--help" : "--version") +
                        " takes no other arguments; " + GENERAL_USAGE);
        Parsed parsed;
        parsed.kind = found.answer;
        return parsed;
    }
    if (found.operands.empty()) return fail(std::string("no command; ") + GENERAL_USAGE);
    const CommandInfo* info = find_command(found.operands[0]);
    if (!info)
        return fail("unknown command '" + shown(found.operands[0]) +
                    "' (table, deviation, spectrum, approach or tone; see nuldev --help)");
    Parsed parsed;
    Request& request = parsed.request;
    request.command = info->command;
    if (!read_options(found, *info, request, message) ||
        !read_operands(found.operands, *info, read_input, request, message) || !check_together(request, message))
        return fail(message);
    return parsed;
}

}  // namespace cli
