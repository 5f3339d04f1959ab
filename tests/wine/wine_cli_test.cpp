// The command line of nuldev.exe under wine against the Linux build's: the
// same bytes on standard output and standard error, and the same status.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "tmux_console.h"

namespace {

using Args = std::vector<std::string>;

// The golden outputs' commands, then the help, the version and refusals.
const Args CASES[] = {
    {"table", "75"},
    {"table", "75", "-p", "50", "-x", "12"},
    {"table", "99.9999"},
    {"table", "0", "-x", "12"},
    {"table", "75", "--format", "csv"},
    {"table", "75", "--format", "json"},
    {"deviation", "1000"},
    {"deviation", "1000000", "-x", "50"},
    {"spectrum", "75", "15000"},
    {"spectrum", "75", "31187.300531223682"},
    {"--help"},
    {"--version"},
    {"table"},
    {"table", "600"},
    {"table", "12,5"},
    {"spectrum", "75", "0"},
    {"nonsense"},
};

std::string shown(const Args& args) {
    std::string text = "nuldev";
    for (const std::string& arg : args) text += " " + arg;
    return text;
}

TEST(WineCliTest, EveryCommandGivesTheLinuxBuildsBytes) {
    const std::string scratch = NULDEV_WINE_SCRATCH;
    std::filesystem::create_directories(scratch);
    for (const Args& args : CASES) {
        SCOPED_TRACE(shown(args));
        Args linux_argv = {NULDEV_LINUX_BINARY};
        linux_argv.insert(linux_argv.end(), args.begin(), args.end());
        Args windows_argv = {NULDEV_WINDOWS_EXE};
        windows_argv.insert(windows_argv.end(), args.begin(), args.end());
        const wine_test::Output want = wine_test::run(linux_argv, scratch);
        const wine_test::Output got = wine_test::run(wine_test::wine_command(windows_argv), scratch);
        EXPECT_EQ(got.out, want.out);
        EXPECT_EQ(got.err, want.err);
        EXPECT_EQ(got.status, want.status);
    }
}

}  // namespace
