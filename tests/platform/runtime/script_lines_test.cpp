/*
 * Feeds a script line reader through a real pipe and checks the lines it gives, the state it ends
 * in and its last line number. ReadPieces writes one piece, drains the reader without waiting,
 * then writes the next; after the last piece it closes the write end and reads on to the end. One
 * thread both writes and reads, so a written piece must fit in the pipe.
 */
#include "platform/runtime/script_lines.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <string>
#include <vector>

namespace zubo::runtime {
namespace {

// The lines a reader gives for bytes written in the pieces given, and how it ended.
struct Read {
    std::vector<std::string> lines;
    ScriptLineReader::State end;
    int lineNumber;
};

Read ReadPieces(const std::vector<std::string>& pieces) {
    int fds[2];
    EXPECT_EQ(pipe2(fds, O_CLOEXEC), 0);
    ScriptLineReader reader(fds[0], true);
    Read read{{}, ScriptLineReader::State::Pending, 0};
    for (const std::string& piece : pieces) {
        EXPECT_EQ(write(fds[1], piece.data(), piece.size()), static_cast<ssize_t>(piece.size()));
        // What came so far, without waiting for more.
        while ((read.end = reader.Next(0)) == ScriptLineReader::State::Line) read.lines.emplace_back(reader.Line());
        // Once the reader has refused a line, nothing more is written: the 100000-byte piece below
        // would overfill a default Linux pipe and block with nobody reading.
        if (read.end != ScriptLineReader::State::Pending) break;
    }
    // Must come before the waiting reads: a last line without a newline is only complete at end of
    // file.
    close(fds[1]);
    while (read.end == ScriptLineReader::State::Pending || read.end == ScriptLineReader::State::Line) {
        read.end = reader.Next(-1);
        if (read.end == ScriptLineReader::State::Line) read.lines.emplace_back(reader.Line());
    }
    read.lineNumber = reader.LineNumber();
    return read;
}

TEST(ScriptLineReader, LinesCutAcrossWritesComeWholeAndTheLastNeedsNoNewline) {
    const Read read = ReadPieces({"wa", "it 1\nclo", "se\n\n# c", "\r\nlast"});
    EXPECT_EQ(read.lines, (std::vector<std::string>{"wait 1", "close", "", "# c\r", "last"}));
    EXPECT_EQ(read.end, ScriptLineReader::State::Ended);
    EXPECT_EQ(read.lineNumber, 5);
}

TEST(ScriptLineReader, ALineOfTheLongestLengthIsReadAndOneByteMoreIsRefusedWithItsNumber) {
    const std::string longest(kLongestScriptLine, 'x');
    const Read fits = ReadPieces({longest.substr(0, 1000), longest.substr(1000) + "\n", longest});
    EXPECT_EQ(fits.lines, (std::vector<std::string>{longest, longest}));
    EXPECT_EQ(fits.end, ScriptLineReader::State::Ended);
    // Refused as soon as the line is too long, before its end comes.
    const Read refused = ReadPieces({"a\nb\n", longest, "y", std::string(100000, 'z')});
    EXPECT_EQ(refused.lines, (std::vector<std::string>{"a", "b"}));
    EXPECT_EQ(refused.end, ScriptLineReader::State::TooLong);
    EXPECT_EQ(refused.lineNumber, 3);
}

}  // namespace
}  // namespace zubo::runtime
