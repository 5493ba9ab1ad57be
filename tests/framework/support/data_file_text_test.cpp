/*
 * Checks labelled text, raw blocks, lines and seeking in DataFile against real files in a fresh
 * device folder. Some tests write through DataFile and compare the bytes that ReadHostFile finds;
 * others plant bytes with WriteHostFile and read them through DataFile. A writing DataFile sits in
 * a block of its own, so that it is gone before its file is examined. The labelled reads match
 * like scanf: a call can succeed and still store nothing, which is why the values are checked
 * beside the results.
 */
#include <string>

#include "framework/support/data_file.h"
#include "tests/framework/support/data_file_fixture.h"

namespace zubo {
namespace {

TEST_F(DataFileTest, LabelledValuesReadBackInOrderAcrossBlankLines) {
    {
        DataFile file("values.txt", "wt");
        ASSERT_TRUE(file.IsOpen());
        EXPECT_TRUE(file.WriteInt("cxWidth =", 240));
        EXPECT_TRUE(file.WriteFloat("speed=", 2.5f));
        EXPECT_TRUE(file.WriteInt("count of things=", -7));
    }
    const std::string written = ReadHostFile("values.txt");
    EXPECT_EQ(written, "cxWidth =240\nspeed=2.500000\ncount of things=-7\n");
    // Empty lines and a line of spaces between the entries must not disturb the labelled reads
    // that follow them.
    const std::string spaced = "cxWidth =240\n\n\nspeed=2.500000\n   \n\ncount of things=-7\n";
    for (const std::string& contents : {written, spaced}) {
        WriteHostFile("values.txt", contents);
        DataFile file("values.txt", "rt");
        std::int32_t width = 0;
        float speed = 0.0f;
        std::int32_t count = 0;
        EXPECT_TRUE(file.ReadInt("cxWidth =", &width));
        EXPECT_TRUE(file.ReadFloat("speed=", &speed));
        EXPECT_TRUE(file.ReadInt("count of things=", &count));
        EXPECT_EQ(width, 240);
        // 2.5 has an exact binary form, so it survives the trip through six decimals unchanged.
        EXPECT_EQ(speed, 2.5f);
        EXPECT_EQ(count, -7);
    }
}

TEST_F(DataFileTest, FloatsAreWrittenWithSixDecimals) {
    {
        DataFile file("floats.txt", "wt");
        file.WriteFloat("a=", 0.1f);
        file.WriteDouble("b=", 1.0 / 3.0);
        file.WriteFloat("c=", -2.5f);
        file.WriteDouble("d=", 1e10);
        // 0.0000004 is less than half of the sixth decimal, so it is written as zero.
        file.WriteFloat("e=", 0.0000004f);
    }
    EXPECT_EQ(ReadHostFile("floats.txt"), "a=0.100000\nb=0.333333\nc=-2.500000\nd=10000000000.000000\ne=0.000000\n");
}

TEST_F(DataFileTest, LabelsThatCouldActAsConversionsAreRefused) {
    // 252 characters is the longest label taken; adding the "y" makes 253, which is refused.
    const std::string longest(252, 'x');
    {
        DataFile file("labels.txt", "wt");
        EXPECT_FALSE(file.WriteInt("100%", 1));
        EXPECT_FALSE(file.WriteFloat("%s", 1.0f));
        EXPECT_FALSE(file.WriteInt((longest + "y").c_str(), 2));
        EXPECT_TRUE(file.WriteInt(longest.c_str(), 3));
        // Print writes its text as it stands, so the percent signs arrive in the file unconverted.
        EXPECT_TRUE(file.Print("%d%s\n"));
    }
    EXPECT_EQ(ReadHostFile("labels.txt"), longest + "3\n%d%s\n");

    DataFile file("labels.txt", "rt");
    std::int32_t value = 42;
    // The refused label also leaves the file position alone: the long label is still found at the
    // start afterwards.
    EXPECT_FALSE(file.ReadInt("%d", &value));
    EXPECT_EQ(value, 42);
    EXPECT_TRUE(file.ReadInt(longest.c_str(), &value));
    EXPECT_EQ(value, 3);
}

TEST_F(DataFileTest, TargetsKeepTheirValueWhenNothingMatched) {
    WriteHostFile("values.txt", "other=5\nratio=0.1\n");
    DataFile file("values.txt", "rt");
    std::int32_t width = 11;
    double ratio = 7.0;
    // The label fails on its first letter against "other", yet the call reports success. Nothing
    // is consumed, so the Scan below still finds "other=5".
    EXPECT_TRUE(file.ReadInt("width=", &width));
    EXPECT_EQ(width, 11);
    EXPECT_TRUE(file.ReadDouble("ratio=", &ratio));
    EXPECT_EQ(ratio, 7.0);
    EXPECT_TRUE(file.Scan("other=%d\n", &width));
    EXPECT_EQ(width, 5);
    EXPECT_TRUE(file.ReadDouble("ratio=", &ratio));
    // ReadDouble goes through single precision: the text 0.1 arrives as 0.1f widened, which
    // differs from the double 0.1.
    EXPECT_EQ(ratio, static_cast<double>(0.1f));
    // With the file used up, the read still reports success and keeps the earlier value.
    EXPECT_TRUE(file.ReadDouble("ratio=", &ratio));
    EXPECT_EQ(ratio, static_cast<double>(0.1f));
    EXPECT_TRUE(file.AtEnd());
}

TEST_F(DataFileTest, CountLinesStopsAtTheMaximumOrTheEnd) {
    struct Case {
        const char* contents;
        std::int32_t maximum;
        std::int32_t lines;
        const char* rest;
    } const cases[] = {
        {"a\nb\nc\nd\n", 3, 3, "d\n"}, {"a\nb", 10, 1, ""}, {"a\nb\n", 0, 0, "a\nb\n"},
        {"a\nb\n", -4, 0, "a\nb\n"},  {"", 5, 0, ""},      {"\n\n\n", 2, 2, "\n"},
    };
    // Only lines ended by a newline count, so "a\nb" gives 1 even with a maximum of 10. A maximum
    // of zero or less reads nothing.
    for (const Case& c : cases) {
        WriteHostFile("lines.txt", c.contents);
        DataFile file("lines.txt", "rb");
        EXPECT_EQ(file.CountLines(c.maximum), c.lines) << c.contents;
        // Zeroed so that the block read ends in a terminator; the longest rest is 4 bytes.
        char rest[16] = {};
        file.ReadBlock(rest, static_cast<std::int32_t>(std::string(c.rest).size()));
        EXPECT_STREQ(rest, c.rest) << c.contents;
    }
}

TEST_F(DataFileTest, ReadLineReturnsLongLinesInPiecesAndFailsAtTheEnd) {
    WriteHostFile("lines.txt", "abcdef\nxy\nuvwxyz\nlast");
    DataFile file("lines.txt", "rt");
    char line[4];
    // Four bytes hold three characters and the terminator, so "abcdef" comes as "abc" and "def".
    // The newline after "def" gives no empty piece of its own. "las" fills the buffer and
    // succeeds, but the remaining "t" meets the end and fails.
    const char* const pieces[] = {"abc", "def", "xy", "uvw", "xyz", "las"};
    for (const char* piece : pieces) {
        ASSERT_TRUE(file.ReadLine(line, 4)) << piece;
        EXPECT_STREQ(line, piece);
    }
    EXPECT_FALSE(file.ReadLine(line, 4));
    EXPECT_FALSE(file.ReadLine(line, 4));
}

TEST_F(DataFileTest, ReadLineOfALastLineWithoutNewlineFails) {
    WriteHostFile("lines.txt", "ab\ncd");
    DataFile file("lines.txt", "rt");
    char line[8];
    ASSERT_TRUE(file.ReadLine(line, 8));
    EXPECT_STREQ(line, "ab");
    EXPECT_FALSE(file.ReadLine(line, 8));
}

TEST_F(DataFileTest, ReadLineStopsAtNulAndSizeOneReadsNothing) {
    // The explicit length 6 keeps the NUL and what follows it; the literal alone would end at
    // "ab".
    WriteHostFile("lines.txt", std::string("ab\0cd\n", 6));
    DataFile file("lines.txt", "rb");
    char line[8] = "zzzzzzz";
    // Size 1 has room for the terminator only. It succeeds without consuming anything, as the
    // later read of "ab" shows.
    ASSERT_TRUE(file.ReadLine(line, 1));
    EXPECT_STREQ(line, "");
    EXPECT_FALSE(file.ReadLine(line, 0));
    ASSERT_TRUE(file.ReadLine(line, 8));
    EXPECT_STREQ(line, "ab");
    ASSERT_TRUE(file.ReadLine(line, 8));
    EXPECT_STREQ(line, "cd");
}

TEST_F(DataFileTest, SeekMovesFromTheStartOrHereButNotFromTheEnd) {
    WriteHostFile("seek.bin", "0123456789");
    DataFile file("seek.bin", "rb");
    char byte = 0;
    EXPECT_TRUE(file.Seek(4, 0));
    // Refused seeks must leave the position at 4, which the next read proves.
    EXPECT_FALSE(file.Seek(-1, 2));
    EXPECT_FALSE(file.Seek(0, 3));
    ASSERT_TRUE(file.ReadBlock(&byte, 1));
    EXPECT_EQ(byte, '4');
    // Reading '4' left the position at 5, so three back is 2.
    EXPECT_TRUE(file.Seek(-3, 1));
    ASSERT_TRUE(file.ReadBlock(&byte, 1));
    EXPECT_EQ(byte, '2');
    EXPECT_FALSE(file.Seek(-1, 0));
    EXPECT_FALSE(file.AtEnd());
}

}  // namespace
}  // namespace zubo
