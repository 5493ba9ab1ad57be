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
        {{"raise\n"}, false, State::Complete, CopyRequest::Raise},
        {{"cl", "o", "se\nraise\n"}, false, State::Complete, CopyRequest::Close},
        {{"raise"}, false, State::Reading, std::nullopt},
        {{"raise"}, true, State::Refused, std::nullopt},
        {{"RAISE\n"}, false, State::Complete, std::nullopt},
        {{"raise \n"}, false, State::Complete, std::nullopt},
        {{"\n"}, false, State::Complete, std::nullopt},
        {{std::string(15, 'x') + "\n"}, false, State::Complete, std::nullopt},
        {{std::string(16, 'x')}, false, State::Refused, std::nullopt},
        {{std::string("ra\0se\n", 6)}, false, State::Complete, std::nullopt},
    };
    for (const Case& c : cases) {
        LineReader reader;
        for (const std::string& piece : c.pieces) reader.Take(piece);
        if (c.ended) reader.Take({}, true);
        const std::string label = c.pieces.front();
        EXPECT_EQ(reader.Current(), c.state) << label;
        const std::optional<CopyRequest> request =
            reader.Current() == State::Complete ? RequestOfLine(reader.Line()) : std::nullopt;
        EXPECT_EQ(request, c.request) << label;
    }
}

}  // namespace
}  // namespace zubo::device
