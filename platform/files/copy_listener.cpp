#include "platform/files/copy_listener.h"

#include <fcntl.h>
#include <poll.h>

#include <cerrno>

#include "platform/core/host_wake.h"
#include "platform/files/copy_socket.h"

namespace zubo::device {

namespace {

constexpr int kBacklog = 16;

// Reads what the caller has sent so far, without waiting.
LineReader::State ReadFrom(int connection, LineReader& reader) {
    char buffer[32];
    while (reader.Current() == LineReader::State::Reading) {
        const ssize_t got = recv(connection, buffer, sizeof buffer, MSG_DONTWAIT);
        if (got > 0) {
            reader.Take({buffer, static_cast<std::size_t>(got)});
        } else {
            if (got == 0 || (errno != EAGAIN && errno != EWOULDBLOCK && errno != EINTR)) reader.Take({}, true);
            break;
        }
    }
    return reader.Current();
}

// Whether the caller has closed its end: it gave up waiting and told its user so, and a request it
// left behind must not take effect after all.
bool HungUp(int connection) {
    pollfd state{connection, POLLRDHUP, 0};
    return poll(&state, 1, 0) == 1 && (state.revents & (POLLRDHUP | POLLHUP | POLLERR)) != 0;
}

}  // namespace

std::unique_ptr<CopyListener> CopyListener::Open(const PrivateFolder& folder, const std::string& name) {
    sockaddr_un address;
    socklen_t length = 0;
    if (!folder || !SocketAddressIn(folder, name, address, length)) return nullptr;
    UniqueFd folderCopy(fcntl(folder.fd.get(), F_DUPFD_CLOEXEC, 0));
    UniqueFd socket(::socket(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0));
    if (!folderCopy || !socket) return nullptr;
    // Only the holder of the device listens, so a socket under the name is one that a copy left
    // behind when it ended without tidying up.
    unlinkat(folder.fd.get(), name.c_str(), 0);
    if (bind(socket.get(), reinterpret_cast<const sockaddr*>(&address), length) != 0 ||
        listen(socket.get(), kBacklog) != 0) {
        return nullptr;
    }
    return std::unique_ptr<CopyListener>(new CopyListener(std::move(socket), std::move(folderCopy), name));
}

CopyListener::CopyListener(UniqueFd socket, UniqueFd folder, std::string name)
    : socket_(std::move(socket)), folder_(std::move(folder)), name_(std::move(name)) {}

CopyListener::~CopyListener() { StopTakingCallers(); }

void CopyListener::StopTakingCallers() {
    if (named_) unlinkat(folder_.get(), name_.c_str(), 0);
    named_ = false;
}

bool CopyListener::Serve(const std::function<void(const CopyRequest&)>& carryOut) {
    // The waits watched the socket and nobody knocked: an accept would only fail.
    if (waiting_.empty() && TakeWatchedInput() == WatchedInput::Quiet) return false;
    const auto now = std::chrono::steady_clock::now();
    const bool tookIn = AcceptCallers(now);
    std::erase_if(waiting_, [&](WaitingCaller& caller) {
        const LineReader::State state = ReadFrom(caller.connection.get(), caller.reader);
        if (state == LineReader::State::Complete) {
            const std::optional<CopyRequest> request = RequestOfLine(caller.reader.Line());
            if (request && !HungUp(caller.connection.get())) {
                carryOut(*request);
                send(caller.connection.get(), kAnswerLine.data(), kAnswerLine.size(), MSG_NOSIGNAL | MSG_DONTWAIT);
            }
            return true;
        }
        return state == LineReader::State::Refused || now - caller.since > kCallerPatience;
    });
    return tookIn;
}

bool CopyListener::AcceptCallers(std::chrono::steady_clock::time_point now) {
    bool tookIn = false;
    for (int accepted = 0; accepted < kAcceptsPerPass && waiting_.size() < kMostWaitingCallers; ++accepted) {
        UniqueFd connection(accept4(socket_.get(), nullptr, nullptr, SOCK_NONBLOCK | SOCK_CLOEXEC));
        if (!connection) {
            if (errno == ECONNABORTED || errno == EINTR) continue;
            break;
        }
        tookIn = true;
        if (PeerIsThisUser(connection.get())) waiting_.push_back({std::move(connection), LineReader(), now});
    }
    return tookIn;
}

}  // namespace zubo::device
