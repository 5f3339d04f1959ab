// What the bytes a terminal sends do at each prompt: Alt keys, characters of
// several UTF-8 bytes and malformed bytes, read through the key parser on
// the in-memory console.
#include <ostream>
#include <string>
#include <vector>

#include "console_fixture.h"
#include "shown_keys.h"

namespace {

// One run of the program from start-up: each chunk is what the terminal
// sends at one wait; the script ends at the wait the run is checked at.
struct Script {
    const char* name;
    std::vector<std::string> chunks;
    bool ended;        // the program quit
    int bells;
    double dev;
    const char* row25; // the start of row 25 at the end
    bool utf8 = true;  // the terminal's locale
};


void PrintTo(const Script& r, std::ostream* os) {
    *os << r.name << (r.utf8 ? "" : " (not UTF-8)") << ": " << shown_chunks(r.chunks);
}

const char SELECT[] = "SELECT: ";
const char DEV_PROMPT[] = "ENTER DEVIATION";
const char FULL[] = "12.5000000";  // fills the Dev entry's 10 columns

const Script SCRIPTS[] = {
    // Alt+key is one extended key.
    {"AltYAtTheSelectPromptRingsOnce", {"\x1by"}, false, 1, 0, SELECT},
    {"EscThenYTypedApartQuits", {"\x1b", "y"}, true, 1, 0, ""},
    {"AltYAtTheQuitPromptIsNotYes", {"q", "\x1by"}, false, 1, 0, SELECT},
    {"AltKeyInAnEntryWithRoomIsIgnored", {"d", "1", "2", "\x1bq", "\r"}, false, 0, 12, SELECT},
    {"AltKeyInAFullEntryRingsOnce", {"d", FULL, "\x1bq", "\r"}, false, 1, 12.5, SELECT},
    {"EscThenALetterApartLeavesTheEntry", {"d", "1", "\x1b", "q"}, false, 2, 0, "DO YOU REALLY"},
    {"AltKeyAtTheUnitPromptRingsOnce", {"c", "\x1bk"}, false, 1, 0, SELECT},
    // A character of several bytes is one key.
    {"AccentInAnEntryWithRoomIsIgnored", {"d", "1", "\xc3\xa9", "2", "\r"}, false, 0, 12, SELECT},
    {"CharactersInAFullEntryRingOnceEach", {"d", FULL, "\xc3\xa9", "\xe2\x82\xac", "\r"}, false, 2, 12.5, SELECT},
    {"AccentAtTheSelectPromptRingsOnce", {"\xc3\xa9"}, false, 1, 0, SELECT},
    {"MalformedPartsInAFullEntryRingOnceEach", {"d", FULL, "\xe2\x82", "\x80", "\r"}, false, 2, 12.5, SELECT},
    {"OffUtf8EveryByteIsAKey", {"d", FULL, "\xc3\xa9", "\r"}, false, 2, 12.5, SELECT, false},
    // Arrows from the terminal reach the entry as extended keys, ignored.
    {"ArrowInAnEntryIsIgnored", {"d", "7", "\x1b[A", "\r"}, false, 0, 7, SELECT},
    {"EntryStillWaitsAfterAnAltKey", {"d", "7", "\x1bq"}, false, 0, 0, DEV_PROMPT},
};

class TerminalKeysTest : public ConsoleTest, public ::testing::WithParamInterface<Script> {};

TEST_P(TerminalKeysTest, EachConsumerTakesOneKey) {
    const Script& r = GetParam();
    keys.terminal_utf8(r.utf8);
    for (const std::string& chunk : r.chunks) keys.terminal_bytes(chunk);
    const bool ended = run_program();
    EXPECT_EQ(ended, r.ended);
    EXPECT_EQ(keys.bells(), r.bells);
    EXPECT_EQ(dev, r.dev);
    EXPECT_EQ(row(25).substr(0, std::string(r.row25).size()), r.row25);
}

INSTANTIATE_TEST_SUITE_P(Keys, TerminalKeysTest, ::testing::ValuesIn(SCRIPTS),
                         [](const auto& info) { return std::string(info.param.name); });

// In the help viewer an Alt key acts by its code, as the PC's would: Alt+N
// and Alt+M share the codes of 1 and 2; Alt+Y's code means nothing there.
TEST_F(ConsoleTest, HelpViewerActsOnAnAltKeyByItsCode) {
    struct Step {
        const char* typed;
        const char* status;
    } steps[] = {
        {"\x1bm", "[SCRN# 2 of 4]"},
        {"\x1by", "[SCRN# 2 of 4]"},
        {"\x1b[B", "[SCRN# 3 of 4]"},
        {"\x1bn", "[SCRN# 1 of 4]"},
    };
    keys.type("i");
    for (const Step& step : steps) keys.terminal_bytes(step.typed);
    std::vector<std::string> shown;
    keys.on_wait = [&] { shown.push_back(row(25).substr(0, 14)); };
    EXPECT_FALSE(run_program());
    // Waits: the select prompt, page 1, then one after each step.
    ASSERT_EQ(shown.size(), std::size(steps) + 2);
    for (std::size_t i = 0; i < std::size(steps); ++i) {
        SCOPED_TRACE(shown_keys(steps[i].typed));
        EXPECT_EQ(shown[i + 2], steps[i].status);
    }
    EXPECT_EQ(keys.bells(), 0);
}

// The banner stands for its pause; whatever is typed meanwhile is dropped
// before the next select prompt takes a key.
TEST_F(ConsoleTest, KeysTypedDuringTheBannerAreDropped) {
    keys.type("v");
    int pauses = 0;
    keys.on_pause = [&] {
        if (++pauses == 1) keys.typed_meanwhile("d7\r");
    };
    EXPECT_FALSE(run_program());
    EXPECT_EQ(keys.paused_ms(), 1500u);
    EXPECT_EQ(dev, 0.0);
    EXPECT_EQ(text_at(35, 24, 10), "          ");
    EXPECT_EQ(text_at(1, 25, 8), "SELECT: ");
    EXPECT_EQ(keys.bells(), 1);  // the banner's own
}

}  // namespace
