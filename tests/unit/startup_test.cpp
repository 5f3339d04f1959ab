// The start-up screen: the main frame and the null table's index view.
#include "console_fixture.h"
#include "golden_screens.h"

namespace {

std::string padded(const std::string& text) { return text + std::string(80 - text.size(), ' '); }

TEST_F(ConsoleTest, StartUpShowsTheFrameAndTheZerosWithTheSelectPrompt) {
    EXPECT_FALSE(run_program());
    for (int y = 1; y <= 25; ++y) EXPECT_EQ(row(y), padded(golden::STARTUP[y - 1])) << "row " << y;
    EXPECT_EQ(cursor_x(), 78);
    EXPECT_EQ(cursor_y(), 25);
    for (int x = 1; x <= 80; ++x) {
        EXPECT_EQ(attr_at(x, 24), con::NORMAL) << "column " << x;
        EXPECT_EQ(attr_at(x, 25), x <= 79 ? con::REVERSE : con::NORMAL) << "column " << x;
    }
}

}  // namespace
