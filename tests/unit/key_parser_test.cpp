// The parser from a terminal's key bytes to PC key bytes.
#include <gtest/gtest.h>

#include <deque>
#include <string>
#include <vector>

#include "key_parser.h"

namespace {

using namespace std::string_literals;

// Feeds each read in turn, as if the rest came within the wait for an escape
// sequence; after the last, the wait runs out. Gives the PC key bytes.
std::string parse(const std::vector<std::string>& reads) {
    con::KeyParser parser;
    std::deque<con::PcKey> keys;
    for (const std::string& read : reads)
        parser.feed(reinterpret_cast<const std::uint8_t*>(read.data()), read.size(), keys);
    if (parser.incomplete()) parser.expire(keys);
    std::string bytes;
    for (const con::PcKey& key : keys) {
        if (key.extended) bytes += '\0';
        bytes += static_cast<char>(key.code);
    }
    return bytes;
}

std::string ext(int code) { return "\0"s + static_cast<char>(code); }

struct Case {
    const char* name;
    std::vector<std::string> reads;
    std::string want;
};

void check(const std::vector<Case>& cases) {
    for (const Case& c : cases) EXPECT_EQ(parse(c.reads), c.want) << c.name;
}

TEST(TtyKeys, PlainBytes) {
    check({
        {"printable", {"aZ9 ~%"}, "aZ9 ~%"},
        {"Enter as CR and as LF", {"\r\n"}, "\r\r"},
        {"Backspace 127 and Ctrl-H", {"\x7f\b"}, "\b\b"},
        {"Tab", {"\t"}, "\t"},
        {"Ctrl-C and Ctrl-backslash are keys", {"\x03\x1c"}, "\x03\x1c"},
        {"Ctrl-@ is the PC's 0 3", {"\0"s}, ext(3)},
        {"UTF-8 passes as bytes, never as 0 + code", {"\xc3\xa9\xe2\x86\x91"}, "\xc3\xa9\xe2\x86\x91"},
    });
}

TEST(TtyKeys, EscapeOnItsOwn) {
    check({
        {"lone Esc", {"\x1b"}, "\x1b"},
        {"Esc twice", {"\x1b\x1b"}, "\x1b\x1b"},
        {"Esc then a letter", {"\x1bq"}, "\x1bq"},
        {"Esc then Enter", {"\x1b\r"}, "\x1b\r"},
        {"Esc then an arrow", {"\x1b\x1b[A"}, "\x1b" + ext(72)},
    });
}

TEST(TtyKeys, XtermAndTmuxSequences) {
    check({
        {"arrows, CSI", {"\x1b[A\x1b[B\x1b[C\x1b[D"}, ext(72) + ext(80) + ext(77) + ext(75)},
        {"arrows, SS3", {"\x1bOA\x1bOB\x1bOC\x1bOD"}, ext(72) + ext(80) + ext(77) + ext(75)},
        {"Home and End, xterm", {"\x1b[H\x1b[F\x1bOH\x1bOF"}, ext(71) + ext(79) + ext(71) + ext(79)},
        {"Home and End, tmux", {"\x1b[1~\x1b[4~"}, ext(71) + ext(79)},
        {"Ins Del PgUp PgDn", {"\x1b[2~\x1b[3~\x1b[5~\x1b[6~"}, ext(82) + ext(83) + ext(73) + ext(81)},
        {"F1 to F4", {"\x1bOP\x1bOQ\x1bOR\x1bOS"}, ext(59) + ext(60) + ext(61) + ext(62)},
        {"F5 to F12", {"\x1b[15~\x1b[17~\x1b[18~\x1b[19~\x1b[20~\x1b[21~\x1b[23~\x1b[24~"},
         ext(63) + ext(64) + ext(65) + ext(66) + ext(67) + ext(68) + ext(133) + ext(134)},
        {"modified arrow", {"\x1b[1;5A\x1b[1;2D"}, ext(72) + ext(75)},
        {"modified F1 and F5", {"\x1b[1;2P\x1b[15;5~"}, ext(59) + ext(63)},
        {"modified Del", {"\x1b[3;3~"}, ext(83)},
    });
}

TEST(TtyKeys, RxvtAndLinuxConsoleSequences) {
    check({
        {"Linux F1 to F5", {"\x1b[[A\x1b[[B\x1b[[C\x1b[[D\x1b[[E"}, ext(59) + ext(60) + ext(61) + ext(62) + ext(63)},
        {"rxvt Home and End", {"\x1b[7~\x1b[8~"}, ext(71) + ext(79)},
        {"rxvt F1 to F4", {"\x1b[11~\x1b[12~\x1b[13~\x1b[14~"}, ext(59) + ext(60) + ext(61) + ext(62)},
        {"rxvt shifted and control arrows", {"\x1b[a\x1bOd"}, ext(72) + ext(75)},
        {"rxvt modified editing keys", {"\x1b[5^\x1b[2$\x1b[3@"}, ext(73) + ext(82) + ext(83)},
    });
}

TEST(TtyKeys, UnknownSequencesAreDroppedWhole) {
    check({
        {"unknown number", {"\x1b[99~x"}, "x"},
        {"private parameters", {"\x1b[?1;2cx"}, "x"},
        {"bracketed paste marks", {"\x1b[200~ab\x1b[201~"}, "ab"},
        {"keypad 5", {"\x1b[E\x1bOE"}, ""},
        {"longer than any key", {"\x1b[1;2;3;4;5;6;7;8;9;10;11;12~y"}, "y"},
        {"unknown SS3", {"\x1bOZz"}, "z"},
        {"unknown Linux", {"\x1b[[Zz"}, "z"},
        {"cut short by a control byte", {"\x1b[1\x01"}, "\x01"},
        {"cut short by a new sequence", {"\x1b[\x1b[B"}, ext(80)},
        {"unfinished at the end", {"\x1b[1;5"}, ""},
        {"unfinished SS3 at the end", {"\x1bO"}, ""},
    });
}

TEST(TtyKeys, SequencesSplitBetweenReads) {
    check({
        {"after Esc", {"\x1b", "[A"}, ext(72)},
        {"after the introducer", {"\x1b[", "B"}, ext(80)},
        {"inside the parameters", {"\x1b[1;", "5C"}, ext(77)},
        {"SS3", {"\x1bO", "P"}, ext(59)},
        {"Linux", {"\x1b[[", "A"}, ext(59)},
        {"among plain keys", {"ab\x1b", "[3~cd"}, "ab" + ext(83) + "cd"},
        {"byte by byte", {"\x1b", "[", "2", "4", "~"}, ext(134)},
    });
}

TEST(TtyKeys, IncompleteOnlyInsideASequence) {
    con::KeyParser parser;
    std::deque<con::PcKey> keys;
    const std::uint8_t bytes[] = {'a', 0x1b, '[', '6', '~'};
    parser.feed(bytes, 1, keys);
    EXPECT_FALSE(parser.incomplete());
    parser.feed(bytes + 1, 3, keys);
    EXPECT_TRUE(parser.incomplete());
    parser.feed(bytes + 4, 1, keys);
    EXPECT_FALSE(parser.incomplete());
    EXPECT_EQ(keys, (std::deque<con::PcKey>{{'a', false}, {81, true}}));
}

TEST(TtyKeys, CtrlZAsksForASuspendAndIsNoKey) {
    con::KeyParser parser;
    std::deque<con::PcKey> keys;
    const std::uint8_t bytes[] = {'a', 26, 'z'};
    parser.feed(bytes, sizeof bytes, keys);
    EXPECT_EQ(keys, (std::deque<con::PcKey>{{'a', false}, {'z', false}}));
    EXPECT_TRUE(parser.take_suspend());
    EXPECT_FALSE(parser.take_suspend());
}

// A long paste read in chunks that cut sequences anywhere loses nothing.
TEST(TtyKeys, LongPasteInOddChunks) {
    std::string typed, want;
    for (int i = 0; i < 10000; ++i) {
        switch (i % 4) {
            case 0: typed += "x"; want += "x"; break;
            case 1: typed += "\x1b[A"; want += ext(72); break;
            case 2: typed += "\r"; want += "\r"; break;
            default: typed += "\x1b[1;5F"; want += ext(79); break;
        }
    }
    std::vector<std::string> reads;
    for (std::size_t at = 0; at < typed.size(); at += 7) reads.push_back(typed.substr(at, 7));
    EXPECT_EQ(parse(reads), want);
}

TEST(TtyKeys, MovingKeysNeverSplitsAnExtendedKey) {
    std::deque<con::PcKey> keys = {{'a', false}, {72, true}, {'b', false}};
    std::uint8_t out[3] = {};
    ASSERT_EQ(con::move_keys(keys, out, 2), 1);
    EXPECT_EQ(out[0], 'a');
    ASSERT_EQ(con::move_keys(keys, out, 3), 3);
    EXPECT_EQ(std::string(reinterpret_cast<char*>(out), 3), ext(72) + "b");
    EXPECT_TRUE(keys.empty());
    EXPECT_EQ(con::move_keys(keys, out, 3), 0);
}

}  // namespace
