// A whole run on the in-memory console, as the command line makes it, and
// the console used with nothing attached.
#include <gtest/gtest.h>

#include <string>

#include "backend.h"
#include "memory_backend.h"
#include "memory_run.h"
#include "nuldev.h"

namespace {

std::string text(const con::Screen& screen, const layout::Field& f) {
    std::string s;
    for (int x = f.x; x < f.x + f.width; ++x) s += static_cast<char>(screen.cells[f.y - 1][x - 1].ch);
    return s;
}

void fresh_calculator() {
    init_working_values();
    nuldev();
}

int keys_read = 0;
// Reads three keys, then ends without waiting again.
void three_keys() {
    for (keys_read = 0; keys_read < 3; ++keys_read) con::getch();
}

// The screen is the one shown once the keys are used up, and the quit keys
// then end the program normally: the console is left detached.
TEST(MemoryRunTest, GivesTheScreenWhereTheKeysRunOutThenQuits) {
    const auto shown = con::run_keys(fresh_calculator, "d10\r", "qy");
    ASSERT_TRUE(shown);
    EXPECT_EQ(text(*shown, layout::DEV_FIELD), "10.000 kHz");
    EXPECT_EQ(text(*shown, {1, 25, 7}), "SELECT:");
    EXPECT_DEATH(con::getch(), "no back end attached");
}

TEST(MemoryRunTest, AProgramThatEndsFirstGivesNoScreen) {
    EXPECT_FALSE(con::run_keys(three_keys, "abcd", ""));
    EXPECT_EQ(keys_read, 3);
}

TEST(MemoryRunTest, QuitKeysThatDoNotEndTheProgramAreAFault) {
    EXPECT_THROW(con::run_keys(fresh_calculator, "", "q"), con::OutOfKeys);
    EXPECT_DEATH(con::file_open("x"), "no file service attached");
}

}  // namespace
