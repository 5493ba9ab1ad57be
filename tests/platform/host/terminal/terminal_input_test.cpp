/*
 * Feeds raw terminal bytes to the input parser and compares the key, mouse and close events that
 * come out. The table covers sequences that arrive whole, each with a parser of its own. The later
 * tests keep one parser over several calls, because unfinished bytes stay in it until more input
 * completes them, Expire gives up on them or they grow too long.
 */
#include "platform/host/terminal/terminal_input.h"

#include <gtest/gtest.h>

namespace zubo::host {
namespace {

using Kind = TerminalEventKind;

TerminalEvent Key(int virtualKey) { return {Kind::Key, virtualKey}; }
TerminalEvent Close() { return {Kind::Close}; }
// Columns and rows count from 0, while SGR reports count from 1: a report of 10;5 is expected as
// 9, 4.
TerminalEvent Button(Kind kind, int column, int row) { return {kind, 0, column, row}; }

// An empty event list means that the bytes are consumed without effect, as for a mouse report with
// column 0. In the old mouse form each byte is offset by 32 and cells start at 1, so '*' (42) is
// column 9.
TEST(TerminalInputParser, SequencesGiveTheirKeys) {
    const struct Case {
        const char* bytes;
        std::vector<TerminalEvent> events;
    } cases[] = {
        {"\x1b[A\x1b[B\x1b[C\x1b[D", {Key(38), Key(40), Key(39), Key(37)}},
        {"\x1bOA\x1bOB\x1bOC\x1bOD", {Key(38), Key(40), Key(39), Key(37)}},
        {"\x1b[1;5A", {Key(38)}},
        // F1-F6: xterm's SS3 and modified CSI forms, the vt forms, the Linux console's.
        {"\x1bOP\x1bOQ\x1bOR\x1bOS", {Key(193), Key(194), Key(195), Key(196)}},
        {"\x1b[1;2P\x1b[1;2S", {Key(193), Key(196)}},
        {"\x1b[11~\x1b[12~\x1b[13~\x1b[14~\x1b[15~\x1b[17~", {Key(193), Key(194), Key(195), Key(196), Key(197), Key(198)}},
        {"\x1b[[A\x1b[[E", {Key(193), Key(197)}},
        {"123456", {Key(193), Key(194), Key(195), Key(196), Key(197), Key(198)}},
        {"\r\n \x1bOM", {Key(13), Key(13), Key(13), Key(13)}},
        {"q", {Close()}},
        {"\x03", {Close()}},
        {"\x11", {Close()}},
        {"\x1b\x1b[A", {Close(), Key(38)}},
        // Keys the device lacks, Alt with a key, and unknown sequences give nothing.
        {"a07\x1b[16~\x1b[H\x1bx\x1b[2J\t", {}},
        // SGR mouse reports, cells from 1; modifiers ignored; other buttons and the wheel dropped.
        {"\x1b[<0;10;5M\x1b[<32;11;6M\x1b[<0;12;7m", {Button(Kind::ButtonDown, 9, 4), Button(Kind::ButtonMove, 10, 5),
                                                     Button(Kind::ButtonUp, 11, 6)}},
        {"\x1b[<4;1;1M", {Button(Kind::ButtonDown, 0, 0)}},
        {"\x1b[<2;1;1M\x1b[<64;1;1M\x1b[<0;0;1M", {}},
        // The old mouse form, offsets of 32, release as button 3.
        {"\x1b[M !\"\x1b[M#*+", {Button(Kind::ButtonDown, 0, 1), Button(Kind::ButtonUp, 9, 10)}},
    };
    for (const Case& c : cases) {
        TerminalInputParser parser;
        EXPECT_EQ(parser.Feed(c.bytes), c.events) << testing::PrintToString(std::string(c.bytes));
        // Nothing may stay pending, or a sequence recognised too late or only in part would go
        // unnoticed.
        EXPECT_FALSE(parser.HasPending()) << testing::PrintToString(std::string(c.bytes));
    }
}

TEST(TerminalInputParser, ASequenceCutOffWaitsForTheRest) {
    TerminalInputParser parser;
    EXPECT_EQ(parser.Feed("1\x1b["), std::vector<TerminalEvent>{Key(193)});
    EXPECT_TRUE(parser.HasPending());
    // Inside the open sequence the digit is a parameter, not the key that a plain "1" gives; "5~"
    // then completes 15~, which is key 197.
    EXPECT_EQ(parser.Feed("1"), std::vector<TerminalEvent>{});
    EXPECT_EQ(parser.Feed("5~\x1b[<0;3"), std::vector<TerminalEvent>{Key(197)});
    EXPECT_EQ(parser.Feed(";4M"), std::vector<TerminalEvent>{Button(Kind::ButtonDown, 2, 3)});
    EXPECT_FALSE(parser.HasPending());
}

// A single Esc byte may be the key or the start of a sequence, so it gives no event until Expire
// settles it.
TEST(TerminalInputParser, ALoneEscapeClosesOnceItExpires) {
    TerminalInputParser parser;
    EXPECT_EQ(parser.Feed("\x1b"), std::vector<TerminalEvent>{});
    EXPECT_TRUE(parser.HasPending());
    EXPECT_EQ(parser.Expire(), std::vector<TerminalEvent>{Close()});
    EXPECT_FALSE(parser.HasPending());
    // A sequence that never ended is dropped, not taken for Esc.
    EXPECT_EQ(parser.Feed("\x1b[1;"), std::vector<TerminalEvent>{});
    EXPECT_EQ(parser.Expire(), std::vector<TerminalEvent>{});
    // Had the dropped bytes stayed, this "A" would complete an arrow sequence and give key 38.
    EXPECT_EQ(parser.Feed("A"), std::vector<TerminalEvent>{});
}

TEST(TerminalInputParser, AnEndlessSequenceIsDropped) {
    TerminalInputParser parser;
    // The empty result also shows that the surplus digits do not come out as presses of key 193.
    EXPECT_EQ(parser.Feed("\x1b[" + std::string(100, '1')), std::vector<TerminalEvent>{});
    EXPECT_FALSE(parser.HasPending());
    // The parser is back in its initial state, so a plain digit is a key again.
    EXPECT_EQ(parser.Feed("2"), std::vector<TerminalEvent>{Key(194)});
}

}  // namespace
}  // namespace zubo::host
