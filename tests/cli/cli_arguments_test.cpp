// The command line's arguments, through the real binary: every class of bad
// argument, the values at the edges that are taken, help and version, and
// a standard output that cannot be written.
#include <gtest/gtest.h>

#include <csignal>

#include "cli_run.h"

namespace {

using cli_test::run;
using cli_test::Stdout;

std::size_t lines(const std::string& text) { return static_cast<std::size_t>(std::count(text.begin(), text.end(), '\n')); }

TEST(CliArguments, EachBadArgumentIsOneLineOnStderrNothingOnStdoutStatus2) {
    struct Case {
        std::vector<std::string> args;
        const char* err;  // how standard error begins
    } cases[] = {
        // commands and operands
        {{""}, "nuldev: unknown command ''"},
        {{"tabel", "75"}, "nuldev: unknown command 'tabel'"},
        {{"-x", "3"}, "nuldev: no command; usage: nuldev table|deviation|spectrum"},
        {{"table"}, "nuldev: missing DEV; usage: nuldev table DEV"},
        {{"spectrum", "75"}, "nuldev: missing TONE; usage: nuldev spectrum DEV TONE"},
        {{"table", "75", "12"}, "nuldev: extra argument '12'; usage: nuldev table DEV"},
        {{"deviation", "1000", "--", "-2"}, "nuldev: extra argument '-2'; usage: nuldev deviation TONE"},
        // options
        {{"table", "75", "--bogus"}, "nuldev: unknown or ambiguous option '--bogus'"},
        {{"table", "75", "--m", "4"}, "nuldev: unknown or ambiguous option '--m'"},
        {{"table", "75", "-q"}, "nuldev: unknown or ambiguous option '-q'"},
        {{"table", "75", "-p"}, "nuldev: option -p (--mod) needs a value"},
        {{"table", "75", "--format"}, "nuldev: option --format needs a value"},
        {{"deviation", "1000", "-p", "50"}, "nuldev: option -p (--mod) is not one of this command's; usage: nuldev deviation"},
        {{"spectrum", "75", "1000", "-x", "2"}, "nuldev: option -x (--mult) is not one of this command's"},
        {{"table", "75", "--format", "xml"}, "nuldev: unknown format 'xml' (text, csv or json)"},
        {{"table", "75", "--format", "JSON"}, "nuldev: unknown format 'JSON'"},
        // numbers that are not one number in full
        {{"table", "12,5"}, "nuldev: DEV '12,5' is not a number from 0 to 500 (kHz)"},
        {{"table", "5k"}, "nuldev: DEV '5k' is not a number"},
        {{"table", "1.2.3"}, "nuldev: DEV '1.2.3' is not a number"},
        {{"table", "12 5"}, "nuldev: DEV '12 5' is not a number"},
        {{"table", "abc"}, "nuldev: DEV 'abc' is not a number"},
        {{"table", " 5"}, "nuldev: DEV ' 5' is not a number"},
        {{"table", "+NAN"}, "nuldev: DEV '+NAN' is not a number"},
        {{"table", "0x10"}, "nuldev: DEV '0x10' is not a number"},
        {{"table", "7\n5"}, "nuldev: DEV '7?5' is not a number"},
        {{"table", "75", "-x", "2.5"}, "nuldev: MULT '2.5' is not a whole number from 1 to 50"},
        {{"spectrum", "75", "-INF"}, "nuldev: unknown or ambiguous option '-INF'"},
        {{"spectrum", "75", "--", "-INF"}, "nuldev: TONE '-INF' is not a number above 0, up to 1000000 (Hz)"},
        // out of range
        {{"table", "500.001"}, "nuldev: DEV '500.001' is not a number from 0 to 500"},
        {{"table", "1e999"}, "nuldev: DEV '1e999' is not a number from 0 to 500"},
        {{"table", "-5"}, "nuldev: '-5' is read as an option; no value may be negative"},
        {{"table", "--", "-5"}, "nuldev: DEV '-5' is not a number from 0 to 500"},
        {{"table", "75", "-p", "0.99"}, "nuldev: PCT '0.99' is not a number from 1 to 150 (%)"},
        {{"table", "75", "--mod=150.5"}, "nuldev: PCT '150.5' is not a number from 1 to 150"},
        {{"table", "75", "-x", "51"}, "nuldev: MULT '51' is not a whole number from 1 to 50"},
        {{"table", "75", "-x", "0"}, "nuldev: MULT '0' is not a whole number"},
        {{"deviation", "0"}, "nuldev: TONE '0' is not a number above 0, up to 1000000 (Hz)"},
        {{"deviation", "1000000.1"}, "nuldev: TONE '1000000.1' is not a number above 0"},
        {{"spectrum", "75", "74.9"}, "nuldev: DEV 75 kHz and TONE 74.9 Hz give a modulation index of 1001."},
        // an index far above the limit, in plain digits
        {{"spectrum", "500", "1"}, "nuldev: DEV 500 kHz and TONE 1 Hz give a modulation index of 500000; spectrum takes one up to 1000\n"},
        // longer than the screen's 10-character entry
        {{"table", "75.00000001"}, "nuldev: DEV '75.00000001' is longer than the 10 characters"},
        {{"table", "75", "-x", "00000000012"}, "nuldev: MULT '00000000012' is longer than the 10 characters"},
    };
    for (const Case& c : cases) {
        const auto r = run(c.args);
        std::string shown;
        for (const auto& a : c.args) shown += " [" + a + "]";
        EXPECT_EQ(r.status, 2) << shown;
        EXPECT_EQ(r.out, "") << shown;
        EXPECT_EQ(r.err.rfind(c.err, 0), 0u) << shown << "\n" << r.err;
        EXPECT_EQ(lines(r.err), 1u) << shown << "\n" << r.err;
    }
}

TEST(CliArguments, ValuesAtTheEdgesAndOptionsInAnyPlaceAreTaken) {
    const std::vector<std::vector<std::string>> cases = {
        {"table", "0"},
        {"table", "500", "-p", "150", "-x", "50"},
        {"table", "--", "-0"},
        {"table", "75  "},  // trailing blanks, as the screen allows
        {"table", "0000000075"},
        {"table", "1e-400"},  // reads as 0, as on the screen
        {"table", "75", "-p", "1", "-x", "+1"},
        {"--format", "csv", "table", "75"},
        {"table", "--format=json", "75", "--mod=50", "--mult=12"},
        {"table", "75", "-p50", "-x12"},
        {"deviation", "1000000", "-x", "50"},
        {"deviation", "1e-300"},
        {"spectrum", "500", "500"},  // index 1000, the largest
        {"spectrum", "0", "1"},
    };
    for (const auto& args : cases) {
        const auto r = run(args);
        std::string shown;
        for (const auto& a : args) shown += " [" + a + "]";
        EXPECT_EQ(r.status, 0) << shown << "\n" << r.err;
        EXPECT_EQ(r.err, "") << shown;
        EXPECT_FALSE(r.out.empty()) << shown;
        EXPECT_EQ(r.out.find('\x1b'), std::string::npos) << shown;  // nothing for a terminal
    }
    EXPECT_EQ(run({"table", "--", "-0"}).out, run({"table", "0"}).out);
    EXPECT_EQ(run({"table", "75", "-p", "50", "-x", "12"}).out, run({"table", "-x12", "--mod", "50", "75"}).out);
}

TEST(CliArguments, HelpAndVersionGoToStdoutWithStatus0) {
    for (const char* option : {"--help", "-h"}) {
        const auto r = run({option});
        EXPECT_EQ(r.status, 0);
        EXPECT_EQ(r.out.rfind("Usage: nuldev ", 0), 0u) << r.out;
        EXPECT_NE(r.out.find("nuldev table DEV [-p PCT] [-x MULT] [--format F]\n"), std::string::npos);
        EXPECT_NE(r.out.find("nuldev deviation TONE [-x MULT] [--format F]\n"), std::string::npos);
        EXPECT_NE(r.out.find("nuldev spectrum DEV TONE [--format F]\n"), std::string::npos);
        EXPECT_EQ(r.err, "");
    }
    for (const char* option : {"--version", "-V"}) {
        const auto r = run({option});
        EXPECT_EQ(r.status, 0);
        EXPECT_EQ(r.out, "nuldev " NULDEV_VERSION "\n");
    }
    // Help wins where it comes first, as with GNU tools; a fault before it does not.
    EXPECT_EQ(run({"table", "600", "--help"}).status, 0);
    EXPECT_EQ(run({"--bogus", "--help"}).status, 2);
}

TEST(CliArguments, AnOutputThatCannotBeWrittenIsStatus1WithAMessage) {
    struct Case {
        std::vector<std::string> args;
        Stdout to;
        const char* err;
    } cases[] = {
#ifdef __linux__  // Linux's /dev/full, always full: macOS and the BSDs have no such device
        {{"table", "75"}, Stdout::dev_full, "nuldev: cannot write standard output: No space left on device\n"},
        {{"--help"}, Stdout::dev_full, "nuldev: cannot write standard output: No space left on device\n"},
        {{"spectrum", "75", "15000", "--format", "json"}, Stdout::dev_full, "nuldev: cannot write standard output: No space"},
#endif
        {{"table", "75"}, Stdout::closed, "nuldev: cannot write standard output: Bad file descriptor\n"},
        {{"--version"}, Stdout::closed, "nuldev: cannot write standard output: Bad file descriptor\n"},
    };
    for (const Case& c : cases) {
        const auto r = run(c.args, c.to);
        EXPECT_EQ(r.status, 1) << c.args[0];
        EXPECT_EQ(r.err.rfind(c.err, 0), 0u) << r.err;
    }
    const auto ignored = run({"table", "75"}, Stdout::broken_pipe, true);
    EXPECT_EQ(ignored.status, 1);
    EXPECT_EQ(ignored.err, "nuldev: cannot write standard output: Broken pipe\n");
    // With SIGPIPE at its default, a closed pipe ends it as it ends cat.
    const auto killed = run({"table", "75"}, Stdout::broken_pipe, false);
    EXPECT_EQ(killed.signal, SIGPIPE);
}

}  // namespace
