/*
 * Feeds text to LineReader in pieces, as a socket may deliver it, and passes the finished line to
 * RequestOfLine. The two judge different things: the reader decides whether a line ended in time,
 * the parser whether it is a known request. Complete therefore does not mean valid, and many cases
 * end in Complete with no request. The second test goes the other way round, from a request
 * through RequestLine and back.
 */
#include "platform/files/copy_request.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace zubo::device {
namespace {

using State = LineReader::State;

TEST(CopyRequest, ALineIsReadAsItComesAndOnlyAKnownOneIsARequest) {
    const struct Case {
        std::vector<std::string> pieces;
        bool ended;  // the caller hung up after the pieces
        State state;
        std::optional<CopyRequest> request;
    } cases[] = {
        {{"raise\n"}, false, State::Complete, CopyRequest{CopyRequestKind::Raise}},
        {{"cl", "o", "se\nraise\n"}, false, State::Complete, CopyRequest{CopyRequestKind::Close}},
        {{"move 12 -34\n"}, false, State::Complete, CopyRequest{CopyRequestKind::Move, 12, -34}},
        {{"move -1000000 1000000\n"}, false, State::Complete, CopyRequest{CopyRequestKind::Move, -1000000, 1000000}},
        {{"move 1000001 0\n"}, false, State::Complete, std::nullopt},
        {{"move 1 2 3\n"}, false, State::Complete, std::nullopt},
        {{"move 1\n"}, false, State::Complete, std::nullopt},
        {{"move  1 2\n"}, false, State::Complete, std::nullopt},
        {{"move +1 2\n"}, false, State::Complete, std::nullopt},
        {{"move - 2\n"}, false, State::Complete, std::nullopt},
        {{"move 1 2\r\n"}, false, State::Complete, std::nullopt},
        {{"raise"}, false, State::Reading, std::nullopt},
        {{"raise"}, true, State::Refused, std::nullopt},
        {{"RAISE\n"}, false, State::Complete, std::nullopt},
        {{"raise \n"}, false, State::Complete, std::nullopt},
        {{"\n"}, false, State::Complete, std::nullopt},
        {{std::string(31, 'x') + "\n"}, false, State::Complete, std::nullopt},
        {{std::string(32, 'x')}, false, State::Refused, std::nullopt},
        {{std::string("ra\0se\n", 6)}, false, State::Complete, std::nullopt},
    };
    // The limits show in pairs: 31 characters and a newline are a complete line, while 32 without
    // one are refused; 1000000 is accepted and 1000001 is not. In "cl", "o", "se\nraise\n" the
    // line is "close" and what follows the newline is ignored.
    for (const Case& c : cases) {
        LineReader reader;
        for (const std::string& piece : c.pieces) reader.Take(piece);
        // An empty piece with the end flag stands for the hang-up; it turns the unfinished "raise"
        // from Reading into Refused.
        if (c.ended) reader.Take({}, true);
        const std::string label = c.pieces.front();
        EXPECT_EQ(reader.Current(), c.state) << label;
        const std::optional<CopyRequest> request =
            reader.Current() == State::Complete ? RequestOfLine(reader.Line()) : std::nullopt;
        EXPECT_EQ(request, c.request) << label;
    }
}

TEST(CopyRequest, EveryRequestsLineIsReadBackAsIt) {
    for (const CopyRequest request : {CopyRequest{CopyRequestKind::Raise}, CopyRequest{CopyRequestKind::Close},
                                      CopyRequest{CopyRequestKind::Move, -1000000, -1000000},
                                      CopyRequest{CopyRequestKind::Move, 0, 7}}) {
        LineReader reader;
        // One Take must complete the line, so RequestLine has to supply the newline itself. The
        // longest here, "move -1000000 -1000000" with its newline, is 23 characters and fits the
        // reader.
        EXPECT_EQ(reader.Take(RequestLine(request)), State::Complete) << RequestLine(request);
        EXPECT_EQ(RequestOfLine(reader.Line()), request) << RequestLine(request);
    }
}

}  // namespace
}  // namespace zubo::device
