// The parser from a terminal's key bytes to PC key bytes, told the time.
#include <gtest/gtest.h>

#include <chrono>
#include <ostream>
#include <span>
#include <string>
#include <vector>

#include "console.h"
#include "key_parser.h"
#include "shown_keys.h"

namespace {

using namespace std::string_literals;
using namespace std::chrono_literals;
using con::KeyParser;

const KeyParser::Time T0 = KeyParser::Time{} + 1h;  // any instant will do


// The length comes from the string, not from a terminator, so a zero byte in the input reaches the
// parser like any other.
void feed(KeyParser& parser, const std::string& bytes, KeyParser::Time now) {
    parser.feed(std::span(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()), now);
}

// The PC key bytes of the keys the parser holds, which it gives up.
std::string taken(KeyParser& parser) {
    std::string bytes;
    // The buffer must hold at least the two bytes of an extended key. A parser that holds more
    // than 64 bytes is emptied over several calls, until move_keys gives 0.
    std::uint8_t out[64];
    while (const int n = parser.move_keys(out, sizeof out)) bytes.append(reinterpret_cast<char*>(out), n);
    return bytes;
}

// Feeds each read 1 ms after the one before, well within the escape wait;
// after the last, the wait runs out. Gives the PC key bytes.
std::string parse(const std::vector<std::string>& reads, bool utf8 = false) {
    // A new parser for each call, so no half-read sequence or held key carries over from one table
    // row to the next.
    KeyParser parser(utf8);
    KeyParser::Time now = T0;
    for (const std::string& read : reads) {
        feed(parser, read, now);
        now += 1ms;
    }
    // By now the clock is already 1 ms past the last read, so this instant lies 26 ms after the
    // last byte and beyond any deadline still open. A lone Esc becomes a key here and an
    // unfinished sequence is settled.
    parser.expire(now + KeyParser::ESCAPE_WAIT);
    EXPECT_FALSE(parser.incomplete());
    return taken(parser);
}

// The s suffix keeps the zero byte; a plain "\0" would convert to an empty string and lose the
// prefix.
std::string ext(int code) { return "\0"s + static_cast<char>(code); }
const std::string OTHER(1, static_cast<char>(con::key::OTHER_CHARACTER));

// One table row: the reads from the terminal and the PC key bytes they give.
struct Case {
    // Used as the test's name in the parameterised tables, so there it must be unique within its
    // suite and hold only letters, digits and underscores.
    const char* name;
    // Each element is one read, so splitting a string into several elements tests a sequence cut
    // between reads.
    std::vector<std::string> reads;
    std::string want;
    // Off unless a row sets it, in which case bytes of 128 and above pass through as they are.
    bool utf8 = false;
};

// GoogleTest finds this by its name and argument type and prints the row with it when a test
// fails.
void PrintTo(const Case& c, std::ostream* os) {
    *os << c.name << (c.utf8 ? " (UTF-8): " : ": ") << shown_chunks(c.reads) << " -> \"" << shown_keys(c.want)
        << '"';
}

class ParserTable : public ::testing::TestWithParam<Case> {};

// Both sides are compared in their shown form, so that a failure prints readable text rather than
// raw control and zero bytes.
TEST_P(ParserTable, GivesTheKeys) {
    const Case& c = GetParam();
    EXPECT_EQ(shown_keys(parse(c.reads, c.utf8)), shown_keys(c.want));
}

// One template serves both Case and Timing, as each has a name member.
template <typename T>
std::string case_name(const ::testing::TestParamInfo<T>& info) {
    return info.param.name;
}

// Enter may come as CR or LF and both become CR, so "\r\n" is two keys. Byte 127 becomes
// backspace, and a zero byte becomes 0 and 3, since a bare 0 would read as the start of an
// extended key.
INSTANTIATE_TEST_SUITE_P(PlainBytes, ParserTable, ::testing::Values(
    Case{"Printable", {"aZ9 ~%"}, "aZ9 ~%"},
    Case{"EnterAsCrAndAsLf", {"\r\n"}, "\r\r"},
    Case{"Backspace127AndCtrlH", {"\x7f\b"}, "\b\b"},
    Case{"Tab", {"\t"}, "\t"},
    Case{"CtrlCAndCtrlBackslashAreKeys", {"\x03\x1c"}, "\x03\x1c"},
    Case{"CtrlAtIsThePcs0And3", {"\0"s}, ext(3)},
    Case{"HighBytesStayBytesOffUtf8", {"\xc3\xa9\xe2\x86\x91\xff"}, "\xc3\xa9\xe2\x86\x91\xff"}), case_name<Case>);

// An Esc that can't begin a sequence with the next byte is a key of its own, and that byte is then
// taken afresh. In "\x1b\x1b[A" the second Esc ends the wait of the first and still begins the
// arrow.
INSTANTIATE_TEST_SUITE_P(Escape, ParserTable, ::testing::Values(
    Case{"LoneEsc", {"\x1b"}, "\x1b"},
    Case{"EscTwice", {"\x1b\x1b"}, "\x1b\x1b"},
    Case{"EscThenEnter", {"\x1b\r"}, "\x1b\r"},
    Case{"EscThenBackspace", {"\x1b\x7f"}, "\x1b\b"},
    Case{"EscThenAnArrow", {"\x1b\x1b[A"}, "\x1b" + ext(72)},
    Case{"EscThenAHighByte", {"\x1b\xe9"}, "\x1b\xe9"}), case_name<Case>);

// Esc and a character read together mean Alt with that key; one without a PC code is dropped along
// with its Esc. Capital O is ambiguous: alone it is Alt-O once the wait runs out, but "\x1bOq" is
// the keypad's 1. Literals such as "\x1b" "e" are split because a hex escape would otherwise
// swallow the following hex digit.
INSTANTIATE_TEST_SUITE_P(AltKeys, ParserTable, ::testing::Values(
    Case{"TopLetterRow", {"\x1bq\x1bw\x1b" "e\x1bo\x1bp"}, ext(16) + ext(17) + ext(18) + ext(24) + ext(25)},
    Case{"MiddleLetterRow", {"\x1b" "a\x1bs\x1bl"}, ext(30) + ext(31) + ext(38)},
    Case{"BottomLetterRow", {"\x1bz\x1bx\x1bn\x1bm"}, ext(44) + ext(45) + ext(49) + ext(50)},
    Case{"DigitRowToEquals", {"\x1b" "1\x1b" "9\x1b" "0\x1b-\x1b="}, ext(120) + ext(128) + ext(129) + ext(130) +
                                                                          ext(131)},
    Case{"CapitalsAreTheSameKeys", {"\x1bY\x1bQ\x1bM"}, ext(21) + ext(16) + ext(50)},
    Case{"AltOAloneIsAltO", {"\x1bO"}, ext(24)},
    Case{"AltOThenALetterIsTheKeypad", {"\x1bOq"}, "1"},
    Case{"NoPcKeyIsDropped", {"\x1b;\x1b \x1b`\x1b!\x1b/\x1b~k"}, "k"},
    Case{"AltBracketAloneIsDropped", {"\x1b["}, ""},
    Case{"SplitAfterTheEsc", {"\x1b", "y"}, ext(21)},
    Case{"AmongPlainKeys", {"d\x1byd"}, "d" + ext(21) + "d"}), case_name<Case>);

// Modifier parameters are ignored, so "\x1b[1;5A" is the same key as "\x1b[A". The codes for F1 to
// F10 run from 59 to 68, but F11 and F12 are 133 and 134. In the keypad row, M gives Enter, j to o
// give "*+,-./" and p to y give the digits 0 to 9.
INSTANTIATE_TEST_SUITE_P(XtermAndTmux, ParserTable, ::testing::Values(
    Case{"ArrowsCsi", {"\x1b[A\x1b[B\x1b[C\x1b[D"}, ext(72) + ext(80) + ext(77) + ext(75)},
    Case{"ArrowsSs3", {"\x1bOA\x1bOB\x1bOC\x1bOD"}, ext(72) + ext(80) + ext(77) + ext(75)},
    Case{"HomeAndEndXterm", {"\x1b[H\x1b[F\x1bOH\x1bOF"}, ext(71) + ext(79) + ext(71) + ext(79)},
    Case{"HomeAndEndTmux", {"\x1b[1~\x1b[4~"}, ext(71) + ext(79)},
    Case{"InsDelPgUpPgDn", {"\x1b[2~\x1b[3~\x1b[5~\x1b[6~"}, ext(82) + ext(83) + ext(73) + ext(81)},
    Case{"ShiftTab", {"\x1b[Z"}, ext(15)},
    Case{"F1ToF4", {"\x1bOP\x1bOQ\x1bOR\x1bOS"}, ext(59) + ext(60) + ext(61) + ext(62)},
    Case{"F5ToF12", {"\x1b[15~\x1b[17~\x1b[18~\x1b[19~\x1b[20~\x1b[21~\x1b[23~\x1b[24~"},
         ext(63) + ext(64) + ext(65) + ext(66) + ext(67) + ext(68) + ext(133) + ext(134)},
    Case{"ModifiedArrow", {"\x1b[1;5A\x1b[1;2D"}, ext(72) + ext(75)},
    Case{"ModifiedF1AndF5", {"\x1b[1;2P\x1b[15;5~"}, ext(59) + ext(63)},
    Case{"ModifiedDel", {"\x1b[3;3~"}, ext(83)},
    Case{"KeypadApplicationMode", {"\x1bOM\x1bOj\x1bOk\x1bOl\x1bOm\x1bOn\x1bOo\x1bOp\x1bOq\x1bOr\x1bOs\x1bOt"
                                   "\x1bOu\x1bOv\x1bOw\x1bOx\x1bOy"}, "\r*+,-./0123456789"}), case_name<Case>);

// Other terminals' spellings must end in the same codes: a second bracket before the letter for F1
// to F5, lower-case letters for modified arrows, and ^, $ or @ where a plain editing key ends in
// ~.
INSTANTIATE_TEST_SUITE_P(RxvtAndLinuxConsole, ParserTable, ::testing::Values(
    Case{"LinuxF1ToF5", {"\x1b[[A\x1b[[B\x1b[[C\x1b[[D\x1b[[E"}, ext(59) + ext(60) + ext(61) + ext(62) + ext(63)},
    Case{"RxvtHomeAndEnd", {"\x1b[7~\x1b[8~"}, ext(71) + ext(79)},
    Case{"RxvtF1ToF4", {"\x1b[11~\x1b[12~\x1b[13~\x1b[14~"}, ext(59) + ext(60) + ext(61) + ext(62)},
    Case{"RxvtShiftedAndControlArrows", {"\x1b[a\x1bOd"}, ext(72) + ext(75)},
    Case{"RxvtModifiedEditingKeys", {"\x1b[5^\x1b[2$\x1b[3@"}, ext(73) + ext(82) + ext(83)}), case_name<Case>);

// Many rows end in an ordinary key, which shows that the parser drops exactly the unknown sequence
// and no more. A mouse report is "\x1b[M" and three raw bytes, counted without UTF-8 decoding even
// when that is on. A string reply ends at a bell or at Esc and a backslash; an Esc followed by
// anything else begins a new sequence, so "\x1b]11;rgb\x1b[Ax" gives Up and x.
INSTANTIATE_TEST_SUITE_P(UnknownSequencesDroppedWhole, ParserTable, ::testing::Values(
    Case{"UnknownNumber", {"\x1b[99~x"}, "x"},
    Case{"PrivateParameters", {"\x1b[?1;2cx"}, "x"},
    Case{"BracketedPasteMarks", {"\x1b[200~ab\x1b[201~"}, "ab"},
    Case{"X10MouseReport", {"\x1b[M !!x"}, "x"},
    Case{"X10MouseReportOfHighBytes", {"\x1b[M\xe0\xff\x7fy"}, "y", true},
    Case{"X10MouseReportSplit", {"\x1b[", "M", "#", "4", "5z"}, "z"},
    Case{"OscReplyEndedByStringTerminator", {"\x1b]11;rgb:0000/0000/0000\x1b\\x"}, "x"},
    Case{"OscReplyEndedByBell", {"\x1b]10;rgb:ffff/ffff/ffff\ax"}, "x"},
    Case{"OscReplySplit", {"\x1b]11;rgb:00", "00/0000/0000\x1b", "\\x"}, "x"},
    Case{"OscLongerThanAnyKey", {"\x1b]" + std::string(300, 'a') + "\a" + "b"}, "b"},
    Case{"OscCutShortByAnEscape", {"\x1b]11;rgb\x1b[Ax"}, ext(72) + "x"},
    Case{"OscUnfinishedAtTheEnd", {"\x1b]11;rgb:0"}, ""},
    Case{"Keypad5", {"\x1b[E\x1bOE"}, ""},
    Case{"LongerThanAnyKey", {"\x1b[1;2;3;4;5;6;7;8;9;10;11;12~y"}, "y"},
    Case{"UnknownSs3", {"\x1bOZz"}, "z"},
    Case{"UnknownLinux", {"\x1b[[Zz"}, "z"},
    Case{"CutShortByAControlByte", {"\x1b[1\x01"}, "\x01"},
    Case{"CutShortByANewSequence", {"\x1b[\x1b[B"}, ext(80)},
    Case{"UnfinishedAtTheEnd", {"\x1b[1;5"}, ""},
    Case{"UnfinishedSs3ParametersAtTheEnd", {"\x1bO5"}, ""}), case_name<Case>);

// Reads come 1 ms apart, so the wait is still running when the rest arrives. A decision made at
// the end of a read would turn "\x1bO" into Alt-O and leave the P behind as a letter.
INSTANTIATE_TEST_SUITE_P(SplitBetweenReads, ParserTable, ::testing::Values(
    Case{"AfterEsc", {"\x1b", "[A"}, ext(72)},
    Case{"AfterTheIntroducer", {"\x1b[", "B"}, ext(80)},
    Case{"InsideTheParameters", {"\x1b[1;", "5C"}, ext(77)},
    Case{"Ss3", {"\x1bO", "P"}, ext(59)},
    Case{"Linux", {"\x1b[[", "A"}, ext(59)},
    Case{"AmongPlainKeys", {"ab\x1b", "[3~cd"}, "ab" + ext(83) + "cd"},
    Case{"InsideAUtf8Character", {"\xe2", "\x82", "\xac"}, OTHER, true}), case_name<Case>);

// A character of several bytes is one key: its code page 437 code of 128 or
// more, or OTHER_CHARACTER. Each malformed part (the longest start of a
// character that cannot go on, or a byte that begins none) is one
// OTHER_CHARACTER, and the byte that cut it short is taken afresh.
INSTANTIATE_TEST_SUITE_P(Utf8, ParserTable, ::testing::Values(
    Case{"AccentedLetters", {"\xc3\xa9\xc3\xbc\xc3\x89"}, "\x82\x81\x90", true},
    Case{"ShadesAndBoxDrawing", {"\xe2\x96\x91\xe2\x95\x9a"}, "\xb0\xc8", true},
    Case{"NoBreakSpaceIs255", {"\xc2\xa0"}, "\xff", true},
    Case{"EuroHasNoCode", {"\xe2\x82\xac"}, OTHER, true},
    Case{"FourBytesOneKey", {"\xf0\x9f\x98\x80"}, OTHER, true},
    Case{"SmileyIsNeverControlA", {"\xe2\x98\xba"}, OTHER, true},
    Case{"AsciiUnchanged", {"a\r\x7f"}, "a\r\b", true},
    Case{"StrayContinuationByte", {"a\x80z"}, "a" + OTHER + "z", true},
    Case{"LeadCutShortByAscii", {"\xc3" "a"}, OTHER + "a", true},
    Case{"LeadCutShortByEsc", {"\xc3\x1b[A"}, OTHER + ext(72), true},
    Case{"LeadAtTheEnd", {"\xe2\x82"}, OTHER, true},
    Case{"OverlongSlash", {"\xc0\xaf"}, OTHER + OTHER, true},
    Case{"OverlongThreeBytes", {"\xe0\x80\xaf"}, OTHER + OTHER + OTHER, true},
    Case{"Surrogate", {"\xed\xa0\x80"}, OTHER + OTHER + OTHER, true},
    Case{"BeyondU10FFFF", {"\xf4\x90\x80\x80"}, OTHER + OTHER + OTHER + OTHER, true},
    Case{"BytesThatBeginNothing", {"\xf5\xfe\xff"}, OTHER + OTHER + OTHER, true},
    Case{"TwoLeadsInARow", {"\xc3\xc3\xa9"}, OTHER + "\x82", true},
    Case{"EscThenACharacter", {"\x1b\xc3\xa9"}, "\x1b\x82", true}), case_name<Case>);

// The escape wait, measured from the last byte: the rest of a sequence 24 ms
// after it still belongs to it; at 25 ms the Esc is a key of its own.
struct Timing {
    const char* name;
    std::string first;
    // Milliseconds from the time of first to that of then; nothing arrives in between.
    int later_ms;
    std::string then;
    std::string want;
};

void PrintTo(const Timing& t, std::ostream* os) {
    *os << t.name << ": \"" << shown_keys(t.first) << "\", " << t.later_ms << " ms later \"" << shown_keys(t.then)
        << "\" -> \"" << shown_keys(t.want) << '"';
}

class EscapeWait : public ::testing::TestWithParam<Timing> {};

// Three steps: feed the first bytes, expire if the deadline has come by the time of the rest, then
// feed the rest. At exactly 25 ms the deadline equals that time, so expiry goes first and the two
// parts can't join.
TEST_P(EscapeWait, DecidesByTheTimeOfTheNextByte) {
    const Timing& t = GetParam();
    // UTF-8 is on for all rows because two of them split a character; the others hold only ASCII
    // bytes and aren't affected.
    KeyParser parser(true);
    feed(parser, t.first, T0);
    const KeyParser::Time later = T0 + std::chrono::milliseconds(t.later_ms);
    // The back end wakes at the deadline or when bytes come, whichever is first.
    if (parser.deadline() <= later) parser.expire(parser.deadline());
    feed(parser, t.then, later);
    // Settles whatever the second part itself left open, so that all keys are out before they are
    // compared.
    parser.expire(later + KeyParser::ESCAPE_WAIT);
    EXPECT_EQ(shown_keys(taken(parser)), shown_keys(t.want));
}

// Pairs on either side of the limit. What expires depends on how far the sequence got: a lone Esc
// becomes a key, "\x1bO" becomes Alt-O, "\x1b[1;" vanishes and leaves "5A" as typed text. A
// character cut at 25 ms gives two OTHER keys, one for its lead byte and one for the stray byte
// after it.
INSTANTIATE_TEST_SUITE_P(At24And25Ms, EscapeWait, ::testing::Values(
    Timing{"AltAt24", "\x1b", 24, "y", ext(21)},
    Timing{"EscThenKeyAt25", "\x1b", 25, "y", "\x1by"},
    Timing{"ArrowAt24", "\x1b", 24, "[A", ext(72)},
    Timing{"EscThenBracketAt25", "\x1b", 25, "[A", "\x1b[A"},
    Timing{"ParametersAt24", "\x1b[1;", 24, "5A", ext(72)},
    Timing{"ParametersAt25AreDropped", "\x1b[1;", 25, "5A", "5A"},
    Timing{"AltOAt25", "\x1bO", 25, "P", ext(24) + "P"},
    Timing{"Utf8At24", "\xc3", 24, "\xa9", "\x82"},
    Timing{"Utf8At25", "\xc3", 25, "\xa9", OTHER + OTHER}), case_name<Timing>);

// Bytes fed after the deadline without a wake-up at it (a back end that was
// busy) expire the sequence all the same.
TEST(KeyParser, BytesAfterTheDeadlineExpireTheSequenceFirst) {
    KeyParser parser;
    feed(parser, "\x1b", T0);
    // No expire call comes before this, so feed itself must compare the time with the deadline;
    // otherwise Esc and y would join as Alt-Y.
    feed(parser, "y", T0 + 30ms);
    EXPECT_EQ(shown_keys(taken(parser)), shown_keys("\x1by"));
}

TEST(KeyParser, DeadlineIsTheEscapeWaitAfterTheLastByte) {
    KeyParser parser;
    EXPECT_EQ(parser.deadline(), KeyParser::NO_DEADLINE);
    feed(parser, "a\x1b", T0);
    EXPECT_EQ(parser.deadline(), T0 + 25ms);
    // Bytes that continue the sequence restart the wait: 20 ms plus 25 ms gives 45 ms, so the byte
    // at 44 ms is still in time although it comes well over 25 ms after the Esc.
    feed(parser, "[1", T0 + 20ms);
    EXPECT_EQ(parser.deadline(), T0 + 45ms);
    parser.expire(T0 + 44ms);  // early: nothing happens
    EXPECT_TRUE(parser.incomplete());
    feed(parser, ";5A", T0 + 44ms);
    // The final letter completes the sequence, so there is nothing left to wait for and the
    // deadline goes away at once.
    EXPECT_EQ(parser.deadline(), KeyParser::NO_DEADLINE);
    EXPECT_EQ(shown_keys(taken(parser)), shown_keys("a" + ext(72)));
}

TEST(KeyParser, ExpireAtTheDeadlineMakesTheLoneEsc) {
    KeyParser parser;
    feed(parser, "\x1b", T0);
    // One millisecond early, the Esc must stay undecided: no key may appear yet, as a following
    // byte could still make it part of a sequence.
    parser.expire(T0 + 24ms);
    EXPECT_TRUE(parser.keys().empty());
    parser.expire(T0 + 25ms);
    EXPECT_FALSE(parser.incomplete());
    EXPECT_EQ(parser.deadline(), KeyParser::NO_DEADLINE);
    EXPECT_EQ(shown_keys(taken(parser)), "\\x1b");
}

// Every sequence the parser knows, and keys around them, read one byte at a
// time give the same keys as read whole.
TEST(KeyParser, ASequenceSplitAtEveryByteGivesTheSameKeys) {
    // The want fields stay empty because the two ways of reading are compared with each other.
    // These names are only printed in messages, so they may contain spaces.
    const Case cases[] = {
        {"xterm", {"a\x1b[A\x1bOP\x1b[1;5C\x1b[24~\r"}, ""},
        {"rxvt and Linux", {"\x1b[[E\x1b[5^\x1b[2$\x1bOd"}, ""},
        {"Alt keys", {"\x1bq\x1bM\x1b=\x1b;x\x1bO"}, ""},
        {"unknown", {"\x1b[?1;2c\x1b[200~p\x1b[201~\x1bOZ"}, ""},
        {"UTF-8", {"\xc3\xa9\xe2\x82\xac\xf0\x9f\x98\x80\xed\xa0\x80\xc3" "a"}, "", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::PrintToString(c));
        const std::string whole = c.reads.front();
        std::vector<std::string> bytes;
        // parse feeds these single bytes 1 ms apart, so no gap inside a sequence comes near the 25
        // ms limit.
        for (char b : whole) bytes.emplace_back(1, b);
        EXPECT_EQ(shown_keys(parse(bytes, c.utf8)), shown_keys(parse({whole}, c.utf8)));
    }
}

// A half-read UTF-8 character counts as incomplete just as an escape sequence does. All bytes
// carry the same time, so only their content decides, not the wait.
TEST(KeyParser, IncompleteOnlyInsideASequence) {
    KeyParser parser(true);
    feed(parser, "a", T0);
    EXPECT_FALSE(parser.incomplete());
    feed(parser, "\x1b[6", T0);
    EXPECT_TRUE(parser.incomplete());
    feed(parser, "~", T0);
    EXPECT_FALSE(parser.incomplete());
    feed(parser, "\xe2\x82", T0);
    EXPECT_TRUE(parser.incomplete());
    feed(parser, "\xac", T0);
    EXPECT_FALSE(parser.incomplete());
    EXPECT_EQ(shown_keys(taken(parser)), shown_keys("a" + ext(81) + OTHER));
}

// The byte 0x1a leaves no trace among the keys, and those around it keep their order. Taking the
// request also clears it, so one Ctrl-Z can't suspend twice.
TEST(KeyParser, CtrlZAsksForASuspendAndIsNoKey) {
    KeyParser parser;
    feed(parser, "a\x1az", T0);
    EXPECT_EQ(taken(parser), "az");
    EXPECT_TRUE(parser.take_suspend());
    EXPECT_FALSE(parser.take_suspend());
}

// A long paste read in chunks that cut sequences anywhere loses nothing.
TEST(KeyParser, LongPasteInOddChunks) {
    std::string typed, want;
    // Five kinds of input in turn, 1 + 3 + 1 + 2 + 6 = 13 bytes a round, with the expected keys
    // built alongside.
    for (int i = 0; i < 10000; ++i) {
        switch (i % 5) {
            case 0: typed += "x"; want += "x"; break;
            case 1: typed += "\x1b[A"; want += ext(72); break;
            case 2: typed += "\r"; want += "\r"; break;
            case 3: typed += "\xc3\xa9"; want += "\x82"; break;
            default: typed += "\x1b[1;5F"; want += ext(79); break;
        }
    }
    std::vector<std::string> reads;
    // 7 and 13 have no common factor, so over 13 reads the cuts fall at every offset of the round,
    // inside each sequence and inside the two-byte character as well.
    for (std::size_t at = 0; at < typed.size(); at += 7) reads.push_back(typed.substr(at, 7));
    EXPECT_EQ(parse(reads, true), want);
}

// The parser holds four bytes for three keys: a, then 0 and 72, then b. The return value counts
// bytes, not keys.
TEST(KeyParser, MovingKeysNeverSplitsAnExtendedKey) {
    KeyParser parser;
    feed(parser, "a\x1b[Ab", T0);
    std::uint8_t out[3] = {};
    // There is room for two bytes, yet only a is moved: its neighbour needs two, and a caller
    // given the 0 alone would have half a key. The next call then has room for the whole pair.
    ASSERT_EQ(parser.move_keys(out, 2), 1);
    EXPECT_EQ(out[0], 'a');
    ASSERT_EQ(parser.move_keys(out, 2), 2);
    EXPECT_EQ(std::string(reinterpret_cast<char*>(out), 2), ext(72));
    ASSERT_EQ(parser.move_keys(out, 3), 1);
    EXPECT_EQ(out[0], 'b');
    // An empty parser gives 0, which is what ends the loop in taken.
    EXPECT_EQ(parser.move_keys(out, 3), 0);
}

}  // namespace
