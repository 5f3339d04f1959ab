// The terminal back end's poll timeouts: whole milliseconds until a deadline,
// rounded up so that a wait never wakes just before it.
#include <gtest/gtest.h>

#include <chrono>
#include <climits>

#include "terminal_backend.h"

namespace {

using namespace std::chrono_literals;
using con::KeyParser;
using con::terminal::timeout_until;

TEST(TimeoutUntil, RoundsUpToWholeMillisecondsAndNeverWaitsPastTheDeadline) {
    // A fixed moment one hour after the clock's zero, so no row depends on when the test runs, and
    // Time{} serves as a deadline a whole hour gone.
    const KeyParser::Time now = KeyParser::Time{} + 1h;
    const struct Case {
        const char* name;
        KeyParser::Time until;
        // Milliseconds as poll takes them: -1 waits without end, 0 returns at once. 1 ms and 1 ns
        // must give 2, since 1 would wake a nanosecond early. The two escape rows hold ESCAPE_WAIT
        // to 25 ms.
        int want;
    } cases[] = {
        {"no deadline: for ever", KeyParser::NO_DEADLINE, -1},
        {"the deadline is now", now, 0},
        {"the deadline has passed", now - 5ms, 0},
        {"long past", KeyParser::Time{}, 0},
        {"one nanosecond to go", now + 1ns, 1},
        {"just under a millisecond", now + 999us, 1},
        {"exactly one millisecond", now + 1ms, 1},
        {"just over one millisecond", now + 1ms + 1ns, 2},
        {"the escape wait", now + KeyParser::ESCAPE_WAIT, 25},
        {"the escape wait and a little", now + KeyParser::ESCAPE_WAIT + 300us, 26},
        {"ten seconds", now + 10s, 10000},
        {"the longest wait asked for", now + std::chrono::milliseconds(INT_MAX), INT_MAX},
    };
    for (const Case& c : cases) EXPECT_EQ(timeout_until(c.until, now), c.want) << c.name;
}

}  // namespace
