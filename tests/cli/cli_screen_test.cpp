// The text of `nuldev table` against the real screen: the same binary in a
// pseudo-terminal (read by libvterm), given the entries Mult, Mod and Dev by
// keys, must show rows 3 to 24 exactly as the command line prints them.
#include <gtest/gtest.h>

#include "cli_run.h"
#include "nuldev_session.h"

namespace {

class CliScreen : public e2e::NuldevTest {
protected:
    // At the select prompt: the command key, the entry's prompt, the value.
    void enter(const std::string& key, const std::string& prompt, const std::string& value) {
        ASSERT_TRUE(wait_for_select_prompt()) << pty.text();
        pty.send(key);
        ASSERT_TRUE(pty.wait_for([&] { return pty.row(25).starts_with(prompt); })) << pty.text();
        pty.send(value + "\r");
    }
    // Rows 3 to 24 as the command line prints them: trailing blanks off.
    std::string rows_3_to_24() const {
        std::string text;
        for (int y = 3; y <= 24; ++y) {
            std::string row = pty.row(y);
            text += row.erase(row.find_last_not_of(' ') + 1) + '\n';
        }
        return text;
    }
};

TEST_F(CliScreen, TableTextIsTheScreenAfterMultModAndDev) {
    struct Case {
        const char* mult;
        const char* mod;
        const char* dev;
    } cases[] = {
        {"12", "50", "75"},       // x12: AT OSC
        {"1", "100", "99.9999"},  // the heading rounded up to 100.000
        {"12", "100", "0"},       // the zeros, MULT 12
        {"50", "150", "500"},     // the widest heading and cells
    };
    for (const Case& c : cases) {
        const auto printed = cli_test::run({"table", c.dev, "-p", c.mod, "-x", c.mult});
        ASSERT_EQ(printed.status, 0) << printed.err;
        start();
        enter("m", "ENTER oscillator MULT", c.mult);
        enter("%", "ENTER BESSEL NULL MODULATION", c.mod);
        enter("d", "ENTER DEVIATION", c.dev);
        EXPECT_TRUE(wait_for_select_prompt() && pty.wait_for([&] { return rows_3_to_24() == printed.out; }))
            << "screen:\n" << rows_3_to_24() << "printed:\n" << printed.out;
        quit();
    }
}

}  // namespace
