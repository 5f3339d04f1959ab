// The command line's arguments, through the real binary: every class of bad
// argument, the values at the edges that are taken, help and version, and
// a standard output that cannot be written.
#include <gtest/gtest.h>

#include <csignal>

#include "cli_run.h"

namespace {

using cli_test::run;
using cli_test::Stdout;

// Counts line feeds, not pieces of text: "a\nb" is 1 and a message without its final line feed is
// 0. A result of 1 therefore asks for one terminated line, though text after that line feed would
// not change the count.
std::size_t lines(const std::string& text) { return static_cast<std::size_t>(std::count(text.begin(), text.end(), '\n')); }

// Each case runs the binary once and stands for one way to be refused. The numbers lie just past a
// limit: 75 kHz over 74.9 Hz is 75000 / 74.9 = 1001.335113, above the 1000 allowed, and 0.7 kHz
// over 0.69999 Hz is 1000.014286, which a coarsely rounded quotient would let through. For tone
// the limit follows the rate: 0.45 * 48000 = 21600, so 30000 is refused there.
TEST(CliArguments, EachBadArgumentIsOneLineOnStderrNothingOnStdoutStatus2) {
    struct Case {
        // The order of the arguments matters. Before "--" a leading minus makes an option, so
        // "-INF" is an unknown option; after it the same text is a TONE that fails as a number. A
        // word after an option that takes a value belongs to that option, which is why "deviation
        // -x 2" still lacks its TONE. An unknown option is reported ahead of the rule that --help
        // stands alone.
        std::vector<std::string> args;
        // Only a beginning, so an entry may stop before wording that other cases already hold. An
        // entry that ends in a line feed holds its line to the end.
        const char* err;  // how standard error begins
    } cases[] = {
        // commands and operands
        {{""}, "nuldev: unknown command ''"},
        {{"tabel", "75"}, "nuldev: unknown command 'tabel'"},
        {{"-x", "3"}, "nuldev: no command; usage: nuldev table|deviation|spectrum|approach|tone"},
        {{"table"}, "nuldev: missing DEV; usage: nuldev table DEV..."},
        {{"deviation", "-x", "2"}, "nuldev: missing TONE; usage: nuldev deviation TONE..."},
        {{"spectrum", "75"}, "nuldev: missing TONE; usage: nuldev spectrum DEV TONE"},
        {{"approach"}, "nuldev: missing DEV; usage: nuldev approach DEV TONE"},
        {{"tone"}, "nuldev: missing HZ; usage: nuldev tone HZ"},
        {{"spectrum", "75", "1000", "12"}, "nuldev: extra argument '12'; usage: nuldev spectrum DEV TONE"},
        {{"tone", "1000", "2000"}, "nuldev: extra argument '2000'; usage: nuldev tone HZ"},
        {{"deviation", "1000", "--", "-2"}, "nuldev: TONE '-2' is not a number above 0, up to 1000000 (Hz)"},
        {{"table", "75", "abc", "5"}, "nuldev: DEV 'abc' is not a number"},
        // help and version stand alone
        {{"table", "75", "--help"}, "nuldev: --help takes no other arguments"},
        {{"--help", "table"}, "nuldev: --help takes no other arguments"},
        {{"-h", "-h"}, "nuldev: --help takes no other arguments"},
        {{"--version", "--help"}, "nuldev: --help takes no other arguments"},
        {{"-V", "table", "75"}, "nuldev: --version takes no other arguments"},
        {{"--bogus", "--help"}, "nuldev: unknown or ambiguous option '--bogus'"},
        // options
        {{"table", "75", "--bogus"}, "nuldev: unknown or ambiguous option '--bogus'"},
        {{"table", "75", "--m", "4"}, "nuldev: unknown or ambiguous option '--m'"},
        {{"table", "75", "-q"}, "nuldev: unknown or ambiguous option '-q'"},
        {{"table", "75", "-p"}, "nuldev: option -p (--mod) needs a value"},
        {{"table", "75", "--format"}, "nuldev: option --format needs a value"},
        {{"approach", "75", "1000", "--order"}, "nuldev: option --order needs a value"},
        {{"tone", "1000", "-t"}, "nuldev: option -t (--seconds) needs a value"},
        {{"tone", "1000", "--output"}, "nuldev: option -o (--output) needs a value"},
        {{"deviation", "1000", "-p", "50"}, "nuldev: option -p (--mod) is not one of this command's; usage: nuldev deviation"},
        {{"spectrum", "75", "1000", "-x", "2"}, "nuldev: option -x (--mult) is not one of this command's"},
        {{"table", "75", "--order", "2"}, "nuldev: option --order is not one of this command's"},
        {{"spectrum", "75", "1000", "-t", "5"}, "nuldev: option -t (--seconds) is not one of this command's"},
        {{"approach", "75", "1000", "-l", "-6"}, "nuldev: option -l (--level) is not one of this command's"},
        {{"table", "75", "-o", "x.wav"}, "nuldev: option -o (--output) is not one of this command's"},
        {{"tone", "1000", "-x", "2"}, "nuldev: option -x (--mult) is not one of this command's"},
        {{"tone", "1000", "--format", "csv"}, "nuldev: option --format is not one of this command's"},
        // formats, each command its own
        {{"table", "75", "--format", "xml"}, "nuldev: unknown format 'xml' for table (text, csv, json)"},
        {{"table", "75", "--format", "JSON"}, "nuldev: unknown format 'JSON'"},
        {{"table", "75", "--format", "svg"}, "nuldev: unknown format 'svg' for table (text, csv, json)"},
        {{"deviation", "1000", "--format", "plot"}, "nuldev: unknown format 'plot' for deviation"},
        {{"approach", "75", "1000", "--format", "plot"}, "nuldev: unknown format 'plot' for approach (text, csv, json, svg)"},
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
        {{"table", "--", "-5"}, "nuldev: DEV '-5' is not a number from 0 to 500"},
        {{"table", "75", "-p", "0.99"}, "nuldev: PCT '0.99' is not a number from 1 to 150 (%)"},
        {{"table", "75", "--mod=150.5"}, "nuldev: PCT '150.5' is not a number from 1 to 150"},
        {{"table", "75", "-x", "51"}, "nuldev: MULT '51' is not a whole number from 1 to 50"},
        {{"table", "75", "-x", "0"}, "nuldev: MULT '0' is not a whole number"},
        {{"deviation", "0"}, "nuldev: TONE '0' is not a number above 0, up to 1000000 (Hz)"},
        {{"deviation", "1000000.1"}, "nuldev: TONE '1000000.1' is not a number above 0"},
        // the index, compared without dividing first
        {{"spectrum", "75", "74.9"}, "nuldev: DEV 75 kHz and TONE 74.9 Hz give a modulation index of 1001.335113; spectrum"},
        {{"spectrum", "0.7", "0.69999"}, "nuldev: DEV 0.7 kHz and TONE 0.69999 Hz give a modulation index of 1000.014286"},
        {{"spectrum", "500", "1"}, "nuldev: DEV 500 kHz and TONE 1 Hz give a modulation index of 500000; spectrum takes one up to 1000\n"},
        {{"approach", "500", "1"}, "nuldev: DEV 500 kHz and TONE 1 Hz give a modulation index of 500000; approach takes one up to 1000\n"},
        {{"approach", "0", "1000"}, "nuldev: DEV '0' gives no modulation; approach takes DEV above 0"},
        {{"approach", "75", "1000", "--order", "101"}, "nuldev: N '101' is not a whole number from 0 to 100"},
        {{"approach", "75", "1000", "--order", "2.5"}, "nuldev: N '2.5' is not a whole number"},
        {{"approach", "75", "1000", "--order", "-1"}, "nuldev: N '-1' is not a whole number"},
        // the tone
        {{"tone", "0"}, "nuldev: HZ '0' is not a number above 0 (Hz)"},
        {{"tone", "86400"}, "nuldev: HZ '86400' is not below 86400 Hz, 0.45 of the highest rate, 192000"},
        {{"tone", "30000", "-r", "48000"}, "nuldev: HZ '30000' is not below 21600 Hz, 0.45 of RATE 48000"},
        {{"tone", "1000", "-r", "7999"}, "nuldev: RATE '7999' is not a whole number from 8000 to 192000"},
        {{"tone", "1000", "-r", "192001"}, "nuldev: RATE '192001' is not a whole number"},
        {{"tone", "1000", "--rate=44100.5"}, "nuldev: RATE '44100.5' is not a whole number"},
        {{"tone", "1000", "-t", "0.0199"}, "nuldev: SECONDS '0.0199' is not a number from 0.02 to 3600"},
        {{"tone", "1000", "-t", "3600.1"}, "nuldev: SECONDS '3600.1' is not a number from 0.02 to 3600"},
        {{"tone", "1000", "--seconds", "ten"}, "nuldev: SECONDS 'ten' is not a number"},
        {{"tone", "1000", "-l", "0.1"}, "nuldev: DBFS '0.1' is not a number from -120 to 0"},
        {{"tone", "1000", "-l", "-120.5"}, "nuldev: DBFS '-120.5' is not a number from -120 to 0"},
        {{"tone", "1000", "-o", ""}, "nuldev: option -o (--output) needs a file name"},
    };
    // A failed expectation does not stop the loop, so one run of the test reports all the cases
    // that broke.
    for (const Case& c : cases) {
        const auto r = run(c.args);
        std::string shown;
        // The brackets make empty and blank arguments visible in a failure: the case of " 5" shows
        // as [table] [ 5].
        for (const auto& a : c.args) shown += " [" + a + "]";
        // Status 2 is kept for bad arguments and input; an output that cannot be written gives 1,
        // as the last test here checks.
        EXPECT_EQ(r.status, 2) << shown;
        // Holds even where a good value comes first, as in "table 75 abc 5": the arguments must
        // all be checked before the first table is printed, or a script would take half a batch
        // for a result.
        EXPECT_EQ(r.out, "") << shown;
        // rfind with position 0 can match only at the start, so it gives 0 when the message begins
        // with c.err and npos otherwise.
        EXPECT_EQ(r.err.rfind(c.err, 0), 0u) << shown << "\n" << r.err;
        // An argument echoed in a message must not break the line. The value "7\n5" is shown as
        // '7?5'; echoed raw, it would make the count 2.
        EXPECT_EQ(lines(r.err), 1u) << shown << "\n" << r.err;
    }
}

// A minus followed by a number gets its own message, unlike "-INF" above, which is reported as an
// unknown option.
TEST(CliArguments, ANegativeValueIsNamedAndNoLongerSentToDoubleDash) {
    // Every value of these commands is refused below 0, after "--" too.
    for (const char* value : {"-5", "-0.5", "-1e3"}) {
        // No "--" here, so the value reaches the option parser; with "--" the same -5 is refused
        // by its range instead, as in the table of bad arguments.
        const auto r = run({"table", value});
        EXPECT_EQ(r.status, 2);
        // Compared whole, not by its beginning, so advice added after this sentence would fail the
        // test.
        EXPECT_EQ(r.err, std::string("nuldev: '") + value + "' is read as an option; no value here may be negative\n");
    }
}

TEST(CliArguments, StandardInputIsReadWholeBeforeAnythingIsPrinted) {
    struct Case {
        std::vector<std::string> args;
        // Given to the binary as its standard input. An empty input and one of comments alone are
        // both errors, since neither holds a value.
        const char* input;
        const char* err;  // the whole of standard error
    } cases[] = {
        {{"table", "-"}, "75\nabc\n", "nuldev: standard input, line 2: DEV 'abc' is not a number from 0 to 500 (kHz)\n"},
        {{"table", "-"}, "75\n5\n600\n", "nuldev: standard input, line 3: DEV '600' is not a number from 0 to 500 (kHz)\n"},
        // blank lines and comments count as lines
        {{"table", "5", "-", "-x", "2"}, "# deviations\n\n  75 \r\n5 5\n", "nuldev: standard input, line 4: DEV '5 5' is not"},
        {{"deviation", "-"}, "1000\n-1\n", "nuldev: standard input, line 2: TONE '-1' is not a number above 0"},
        {{"table", "-"}, "# only a comment\n\n", "nuldev: no DEV on standard input\n"},
        {{"deviation", "-"}, "", "nuldev: no TONE on standard input\n"},
        {{"table", "-", "-"}, "75\n", "nuldev: standard input (-) may be given once"},
        // stdin is for the batch commands' one operand only
        {{"spectrum", "-", "1000"}, "75\n", "nuldev: DEV '-' is not a number"},
    };
    for (const Case& c : cases) {
        const auto r = cli_test::run_with_input(c.args, c.input);
        EXPECT_EQ(r.status, 2) << c.input;
        // In the third case even the 5 given on the command line, ahead of the "-", must not have
        // been printed.
        EXPECT_EQ(r.out, "") << c.input;
        // Compared by its beginning, since some entries stop partway, such as the one that ends at
        // "is not".
        EXPECT_EQ(r.err.rfind(c.err, 0), 0u) << c.input << "\n" << r.err;
        EXPECT_EQ(lines(r.err), 1u) << r.err;
    }
}

// The counterpart of the refusals: values on a limit or just inside it. 21600 Hz passes at rate
// 48001, where the limit is 0.45 * 48001 = 21600.45, but would not at 48000, where it is 21600
// itself. 86399.99 Hz is just below the 86400 that the highest rate allows.
TEST(CliArguments, ValuesAtTheEdgesAndOptionsInAnyPlaceAreTaken) {
    const std::vector<std::vector<std::string>> cases = {
        {"table", "0"},
        {"table", "500", "-p", "150", "-x", "50"},
        {"table", "--", "-0"},
        {"table", "75  "},  // trailing blanks, as the screen allows
        {"table", "0000000075"},
        {"table", "75.00000000"},  // longer than the screen's entry
        {"table", "75.0000000000001"},
        {"table", "75", "-x", "00000000012", "-p", "50.000000001"},
        {"table", "1e-400"},  // reads as 0, as on the screen
        {"table", "75", "-p", "1", "-x", "+1"},
        {"table", "5", "75", "500"},
        {"--format", "csv", "table", "75"},
        {"table", "--format=json", "75", "--mod=50", "--mult=12"},
        {"table", "75", "-p50", "-x12"},
        {"deviation", "1000000", "-x", "50"},
        {"deviation", "1e-300"},
        {"deviation", "1000", "2079", "0.5"},
        {"spectrum", "500", "500"},  // index 1000, the largest
        {"spectrum", "0.7", "0.7"},  // 1000 too, though 700 / 0.7 is not 1000 in binary
        {"spectrum", "0", "1"},
        {"spectrum", "75", "1000", "--format", "svg"},
        {"spectrum", "75", "1000", "--format", "plot"},
        {"approach", "0.7", "0.7", "--order", "100"},
        {"approach", "75", "13586.8", "--format", "svg"},
        {"tone", "86399.99"},
        {"tone", "21600", "-r", "48001", "-t", "0.02", "-l", "-120"},
        {"tone", "1000", "--rate=8000", "--seconds=1", "--level=0", "-o", "-"},
    };
    for (const auto& args : cases) {
        const auto r = run(args);
        std::string shown;
        for (const auto& a : args) shown += " [" + a + "]";
        EXPECT_EQ(r.status, 0) << shown << "\n" << r.err;
        EXPECT_EQ(r.err, "") << shown;
        // Status 0 and a silent standard error would also fit a program that did nothing. This
        // also shows that "-o -" sends the tone to standard output.
        EXPECT_FALSE(r.out.empty()) << shown;
        // A tone is sound data, in which the byte 0x1b may turn up as part of a sample, so only
        // the other commands are searched for escape sequences.
        if (args[0] != "tone") {
            EXPECT_EQ(r.out.find('\x1b'), std::string::npos) << shown;  // nothing for a terminal
        }
    }
    // The sign of -0 must not reach the table, in its heading or in a cell.
    EXPECT_EQ(run({"table", "--", "-0"}).out, run({"table", "0"}).out);
    // One request in two spellings: options before or after the operand, a value apart or joined
    // as in -x12, and -p or --mod.
    EXPECT_EQ(run({"table", "75", "-p", "50", "-x", "12"}).out, run({"table", "-x12", "--mod", "50", "75"}).out);
    // A value longer than the screen's entry is typed as the same number.
    EXPECT_EQ(run({"table", "75.00000000", "-x", "00000000012"}).out, run({"table", "75", "-x", "12"}).out);
}

TEST(CliArguments, HelpAndVersionGoToStdoutWithStatus0) {
    for (const char* option : {"--help", "-h"}) {
        const auto r = run({option});
        EXPECT_EQ(r.status, 0);
        // The trailing blank keeps a longer program name from passing.
        EXPECT_EQ(r.out.rfind("Usage: nuldev ", 0), 0u) << r.out;
        // Each usage ends in its line feed, so an option added to a command fails here until this
        // list names it too.
        for (const char* usage : {"nuldev table DEV... [-p PCT] [-x MULT] [--format F]\n",
                                  "nuldev deviation TONE... [-x MULT] [--format F]\n",
                                  "nuldev spectrum DEV TONE [--format F]\n",
                                  "nuldev approach DEV TONE [--order N] [--format F]\n",
                                  "nuldev tone HZ [-t SECONDS] [-r RATE] [-l DBFS] [-o FILE]\n"})
            EXPECT_NE(r.out.find(usage), std::string::npos) << usage;
        EXPECT_NE(r.out.find("Examples:\n"), std::string::npos);
        EXPECT_EQ(r.err, "");
    }
    for (const char* option : {"--version", "-V"}) {
        const auto r = run({option});
        EXPECT_EQ(r.status, 0);
        // The version is joined to its neighbours as adjacent string literals, so the build must
        // define NULDEV_VERSION as a quoted string, not a bare number.
        EXPECT_EQ(r.out, "nuldev " NULDEV_VERSION "\n");
    }
}

// The results are good and only their delivery fails. Output as short as --version may not fail
// until it is flushed, so a program that ignored the outcome of its last flush would end with
// status 0 here.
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
        // The status must tell a caller that the output is incomplete, even though the arguments
        // were right.
        EXPECT_EQ(r.status, 1) << c.args[0];
        EXPECT_EQ(r.err.rfind(c.err, 0), 0u) << r.err;
    }
    // With SIGPIPE ignored, writing to a pipe without a reader fails with EPIPE instead of ending
    // the process, so the program lives to report it like any other failed write.
    const auto ignored = run({"table", "75"}, Stdout::broken_pipe, true);
    EXPECT_EQ(ignored.status, 1);
    EXPECT_EQ(ignored.err, "nuldev: cannot write standard output: Broken pipe\n");
    // With SIGPIPE at its default, a closed pipe ends it as it ends cat.
    const auto killed = run({"table", "75"}, Stdout::broken_pipe, false);
    // The signal is checked rather than a status, since a process ended by a signal has no exit
    // status of its own. A handler that turned SIGPIPE into an ordinary exit would fail here.
    EXPECT_EQ(killed.signal, SIGPIPE);
}

}  // namespace
