/*
 * Checks the binary side of DataFile: little-endian integers, raw blocks and scrambled blocks,
 * together with the refusals for bad counts, null buffers and files that did not open. Most tests
 * write through a DataFile in an inner scope, so that its destructor closes the file, and then
 * compare the bytes on the host or read them back through a second DataFile. Some expected bytes
 * are written out literally, because a round trip alone would not notice a change made to both
 * directions.
 */
#include <algorithm>
#include <climits>
#include <string>
#include <vector>

#include "framework/support/data_file.h"
#include "framework/support/scramble_offset.h"
#include "tests/framework/support/data_file_fixture.h"

namespace zubo {
namespace {

TEST_F(DataFileTest, LittleEndianIntegersOfEveryWidth) {
    // Writing n bytes cuts the value or extends its sign; reading fills with zeros and drops bytes
    // beyond the fourth. So 300, or 0x12C, in one byte keeps 0x2C, -1 in two bytes comes back as
    // 65535, and -129 in three bytes as 0xFFFF7F. In six bytes -2 survives, since the two extra
    // bytes are only sign fill.
    struct Case {
        std::int32_t value;
        std::int32_t n;
        // Cases with zero bytes pass an explicit length, because a string made from a plain
        // literal would end at the first zero.
        std::string bytes;
        std::int32_t readBack;
    } const cases[] = {
        {0x01020304, 4, "\x04\x03\x02\x01", 0x01020304},
        {-1, 2, "\xFF\xFF", 65535},
        {-2, 6, "\xFE\xFF\xFF\xFF\xFF\xFF", -2},
        {0x7F, 6, std::string("\x7F\0\0\0\0\0", 6), 0x7F},
        {300, 1, "\x2C", 0x2C},
        {-129, 3, "\x7F\xFF\xFF", 0xFFFF7F},
        {INT_MIN, 4, std::string("\0\0\0\x80", 4), INT_MIN},
    };
    for (const Case& c : cases) {
        {
            DataFile file("le.bin", "wb");
            EXPECT_TRUE(file.WriteIntLE(c.value, c.n)) << c.value;
        }
        EXPECT_EQ(ReadHostFile("le.bin"), c.bytes) << c.value;
        DataFile file("le.bin", "rb");
        // A nonzero start shows that bytes which are not read come out as 0 and do not keep their
        // old content.
        std::int32_t value = 12345;
        EXPECT_TRUE(file.ReadIntLE(&value, c.n)) << c.value;
        EXPECT_EQ(value, c.readBack) << c.value;
    }
}

TEST_F(DataFileTest, ReadIntLEKeepsTheBytesBeforeAMissingOne) {
    WriteHostFile("le.bin", "\x01\x02");
    DataFile file("le.bin", "rb");
    std::int32_t value = -1;
    EXPECT_FALSE(file.ReadIntLE(&value, 4));
    // The read fails at the third byte, yet the two that arrived are stored and the upper half of
    // the initial -1 is cleared. A caller must not expect its old value after a failure of this
    // kind.
    EXPECT_EQ(value, 0x0201);
}

TEST_F(DataFileTest, TransfersOfNoBytesOrFewerAreRefused) {
    WriteHostFile("data.bin", "abcd");
    {
        DataFile file("data.bin", "rb");
        std::int32_t value = 9;
        char buffer[4] = {'x', 'x', 'x', 'x'};
        for (const std::int32_t n : {0, -1, INT_MIN}) {
            EXPECT_FALSE(file.ReadIntLE(&value, n)) << n;
            EXPECT_FALSE(file.ReadBlock(buffer, n)) << n;
        }
        EXPECT_EQ(value, 9);
        // The full four bytes are still there to read, so the refused calls did not move the file
        // position.
        ASSERT_TRUE(file.ReadBlock(buffer, 4));
        EXPECT_EQ(std::string(buffer, 4), "abcd");
        EXPECT_FALSE(file.ReadBlock(buffer, 1));
    }
    {
        DataFile file("data.bin", "wb");
        for (const std::int32_t n : {0, -1}) {
            EXPECT_FALSE(file.WriteIntLE(5, n)) << n;
            EXPECT_FALSE(file.WriteBlock("abcd", n)) << n;
        }
    }
    // Opening with "wb" emptied the file, and the refused writes added nothing to it.
    EXPECT_EQ(ReadHostFile("data.bin"), "");
}

// Files already written depend on these distances, so a changed result would make them unreadable.
// In these cases the offset stays below the remaining count, and with one byte remaining it is 0.
TEST(ScrambleOffsetTest, FixedDistancesKeepScrambledFilesReadable) {
    struct Case {
        std::int32_t position, key1, key2, remaining, offset;
    } const cases[] = {
        {0, 0, 0, 10, 3},       {1, 0, 0, 9, 5},          {5, 7, 11, 100, 4},
        {3, -1, INT_MIN, 1000, 775}, {100, 123456, -98765, 7, 6}, {0, 0, 390211369, 3, 2},
        {42, 5, 6, 1, 0},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ScrambleOffset(c.position, c.key1, c.key2, c.remaining), c.offset) << c.position << " " << c.key2;
    }
}

TEST_F(DataFileTest, ScrambledBlocksHaveAFixedLayout) {
    {
        DataFile file("s.bin", "wb");
        EXPECT_TRUE(file.WriteScrambled("ABCDEFGH", 8, 7, 11));
        EXPECT_TRUE(file.WriteScrambled("0123456789abcdef", 16, -3, 99));
        EXPECT_TRUE(file.WriteScrambled("Z", 1, 1234, 5678));
    }
    // The three blocks of 8, 16 and 1 bytes follow one another without headers. Each holds its own
    // bytes in a new order, and a single byte has nowhere to move.
    EXPECT_EQ(ReadHostFile("s.bin"), "BFDHCAEG37b0254f6189adceZ");
}

TEST_F(DataFileTest, ScrambledBlocksReadBackUnderTheSameKeys) {
    struct Keys {
        std::int32_t key1, key2;
    } const keys[] = {{0, 0}, {1, 2}, {-1, INT_MIN}, {123456, -98765}, {INT_MAX, INT_MAX}};
    for (const std::int32_t n : {1, 2, 3, 16, 255, 1000}) {
        std::vector<std::uint8_t> block(static_cast<std::size_t>(n));
        // 7 is odd, so the values repeat only after 256 bytes. Up to 255 bytes they are all
        // different, and a misplaced byte cannot hide behind an equal one.
        for (std::size_t i = 0; i < block.size(); ++i) block[i] = static_cast<std::uint8_t>(i * 7 + 3);
        const std::vector<std::uint8_t> original = block;
        for (const Keys& k : keys) {
            {
                DataFile file("s.bin", "wb");
                EXPECT_TRUE(file.WriteScrambled(block.data(), n, k.key1, k.key2));
            }
            // Writing must leave the caller's buffer as it was, which also lets the next pair of
            // keys start from the same data.
            EXPECT_EQ(block, original);
            const std::string stored = ReadHostFile("s.bin");
            ASSERT_EQ(stored.size(), block.size());
            // Sorting both sides shows that scrambling only moves bytes and does not change their
            // values.
            std::vector<std::uint8_t> sortedStored(stored.begin(), stored.end());
            std::vector<std::uint8_t> sortedOriginal = original;
            std::sort(sortedStored.begin(), sortedStored.end());
            std::sort(sortedOriginal.begin(), sortedOriginal.end());
            EXPECT_EQ(sortedStored, sortedOriginal) << n << " " << k.key1;
            if (n == 1) {
                EXPECT_EQ(static_cast<std::uint8_t>(stored[0]), original[0]);
            }

            DataFile file("s.bin", "rb");
            std::vector<std::uint8_t> read(block.size());
            EXPECT_TRUE(file.ReadScrambled(read.data(), n, k.key1, k.key2));
            EXPECT_EQ(read, original) << n << " " << k.key1;
        }
    }
}

TEST_F(DataFileTest, ReadScrambledNeedsABuffer) {
    // The file holds the three bytes asked for, so the refusal can only come from the null buffer.
    WriteHostFile("s.bin", "abc");
    DataFile file("s.bin", "rb");
    EXPECT_FALSE(file.ReadScrambled(nullptr, 3, 1, 2));
}

TEST_F(DataFileTest, AFileThatDidNotOpenRefusesEverything) {
    // The folder does not exist, so the open fails. The variables below start with distinctive
    // values, and the checks at the end show that no refused read touched them.
    DataFile file("missing folder\\data.txt", "rb");
    EXPECT_FALSE(file.IsOpen());
    // Reporting the end lets a loop that reads until AtEnd stop on such a file.
    EXPECT_TRUE(file.AtEnd());
    std::int32_t value = 7;
    float real = 1.5f;
    double wide = 2.5;
    char buffer[8] = "keep";
    EXPECT_FALSE(file.Flush());
    EXPECT_FALSE(file.Seek(0, 0));
    EXPECT_FALSE(file.Scan("%d", &value));
    EXPECT_FALSE(file.ReadInt("a=", &value));
    EXPECT_FALSE(file.ReadFloat("a=", &real));
    EXPECT_FALSE(file.ReadDouble("a=", &wide));
    EXPECT_FALSE(file.Print("text"));
    EXPECT_FALSE(file.WriteInt("a=", 1));
    EXPECT_FALSE(file.WriteFloat("a=", 1.0f));
    EXPECT_FALSE(file.WriteDouble("a=", 1.0));
    EXPECT_FALSE(file.ReadBlock(buffer, 4));
    EXPECT_FALSE(file.WriteBlock(buffer, 4));
    EXPECT_FALSE(file.ReadIntLE(&value, 4));
    EXPECT_FALSE(file.WriteIntLE(1, 4));
    // A failed count gives -1, which keeps it apart from a count of 0.
    EXPECT_EQ(file.CountLines(5), -1);
    EXPECT_FALSE(file.ReadLine(buffer, 8));
    EXPECT_FALSE(file.ReadScrambled(buffer, 4, 1, 2));
    EXPECT_FALSE(file.WriteScrambled(buffer, 4, 1, 2));
    EXPECT_EQ(value, 7);
    EXPECT_EQ(real, 1.5f);
    EXPECT_EQ(wide, 2.5);
    EXPECT_STREQ(buffer, "keep");
}

}  // namespace
}  // namespace zubo
