// What a second copy sends to the device's first copy: the bytes in pieces through the line
// reader, and whole through a real listening socket from a caller of this user. A request is
// carried out, and answered, exactly when the first line is one.
#include <sys/socket.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <optional>
#include <regex>
#include <string>
#include <string_view>
#include <vector>

#include "fuzz/fuzz_device.h"
#include "platform/files/copy_caller.h"
#include "platform/files/copy_listener.h"
#include "platform/files/copy_request.h"
#include "platform/files/private_folder.h"

namespace {

using zubo::fuzz::Require;
using namespace zubo::device;

constexpr std::size_t kMostSent = 4096;

// A listening first copy in a private folder of its own, for the whole run.
class Meeting {
public:
    Meeting() {
        char name[] = "/tmp/zubo-fuzz-meet-XXXXXX";
        if (mkdtemp(name) == nullptr) std::abort();
        folder_ = OpenPrivateFolder(name, false);
        listener_ = CopyListener::Open(folder_, "copy.sock");
        Require(folder_ && listener_ != nullptr, "a private folder takes a listener");
    }
    ~Meeting() {
        listener_.reset();
        std::error_code error;
        std::filesystem::remove_all(folder_.path, error);
    }

    const PrivateFolder& Folder() const { return folder_; }
    CopyListener& Listener() { return *listener_; }

private:
    PrivateFolder folder_;
    std::unique_ptr<CopyListener> listener_;
};

// The request that the bytes name, worked out without the code under test.
std::optional<CopyRequest> Expected(std::string_view bytes) {
    if (bytes.starts_with("raise\n")) return CopyRequest{CopyRequestKind::Raise};
    if (bytes.starts_with("close\n")) return CopyRequest{CopyRequestKind::Close};
    // "move X Y": two whole numbers of at most seven digits, each a place within a million.
    static const std::regex move("^move (-?)([0-9]{1,7}) (-?)([0-9]{1,7})\n");
    const std::string text(bytes.substr(0, std::min<std::size_t>(bytes.size(), 64)));
    std::smatch found;
    if (!std::regex_search(text, found, move)) return std::nullopt;
    const long x = std::stol(found[2].str());
    const long y = std::stol(found[4].str());
    if (x > 1000000 || y > 1000000) return std::nullopt;
    return CopyRequest{CopyRequestKind::Move, static_cast<int>(found[1].length() ? -x : x),
                       static_cast<int>(found[3].length() ? -y : y)};
}

// The reader's verdict on the bytes given in pieces whose sizes the bytes themselves choose.
std::optional<CopyRequest> ReadInPieces(std::string_view bytes) {
    LineReader reader;
    for (std::size_t at = 0; at < bytes.size();) {
        const std::size_t piece = 1 + static_cast<unsigned char>(bytes[at]) % 7;
        reader.Take(bytes.substr(at, piece));
        at += piece;
    }
    reader.Take({}, true);
    Require(reader.Current() != LineReader::State::Reading, "a caller that hung up is decided");
    Require(reader.Line().size() <= LineReader::kLongestLine, "a line never grows past a request's length");
    return reader.Current() == LineReader::State::Complete ? RequestOfLine(reader.Line()) : std::nullopt;
}

void CheckThroughTheSocket(Meeting& meeting, std::string_view bytes) {
    const UniqueFd caller = ConnectToFirstCopy(meeting.Folder(), "copy.sock");
    Require(static_cast<bool>(caller), "a caller of this user reaches the listener");
    const std::string_view sent = bytes.substr(0, kMostSent);
    Require(send(caller.get(), sent.data(), sent.size(), MSG_NOSIGNAL) == static_cast<ssize_t>(sent.size()),
            "the caller's bytes fit in the socket");
    std::vector<CopyRequest> carried;
    meeting.Listener().Serve([&carried](const CopyRequest& request) { carried.push_back(request); });
    const std::optional<CopyRequest> expected = Expected(sent);
    Require(carried.size() == (expected ? 1u : 0u), "exactly a named request is carried out");
    if (expected) Require(carried.front() == *expected, "the request carried out is the one named");
    char answer[8];
    const ssize_t got = recv(caller.get(), answer, sizeof answer, MSG_DONTWAIT);
    const std::string_view answered = got > 0 ? std::string_view(answer, static_cast<std::size_t>(got)) : "";
    Require(answered == (expected ? kAnswerLine : ""), "exactly a carried-out request is answered");
}

// A caller that hung up is dropped at the next pass, whatever it sent.
void DropTheCaller(Meeting& meeting) {
    meeting.Listener().Serve([](const CopyRequest&) { Require(false, "a caller that hung up is never served"); });
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static Meeting meeting;
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    Require(ReadInPieces(bytes) == Expected(bytes), "the reader takes exactly the named requests");
    CheckThroughTheSocket(meeting, bytes);
    DropTheCaller(meeting);
    return 0;
}
