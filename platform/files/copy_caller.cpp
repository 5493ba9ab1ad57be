/*
 * Connects a later copy of the program to the first one's socket, sends it one request line and
 * waits for the answer line. ConnectToFirstCopy returns the connection that AskFirstCopy then
 * uses, and the caller keeps ownership of it. Only the wait for the answer can block, and the
 * deadline bounds it.
 */
#include "platform/files/copy_caller.h"

#include <poll.h>

#include <cerrno>

#include "platform/files/copy_socket.h"

namespace zubo::device {

namespace {

// The whole milliseconds until the deadline, rounded up; 0 once it has passed.
int MillisecondsUntil(std::chrono::steady_clock::time_point deadline) {
    const auto left = deadline - std::chrono::steady_clock::now();
    if (left <= std::chrono::steady_clock::duration::zero()) return 0;
    // Rounding down would turn a last 0.4 ms into 0, which AskFirstCopy takes as time run out.
    return static_cast<int>(std::chrono::ceil<std::chrono::milliseconds>(left).count());
}

}  // namespace

UniqueFd ConnectToFirstCopy(const PrivateFolder& folder, const std::string& name) {
    sockaddr_un address;
    socklen_t length = 0;
    if (!folder || !SocketAddressIn(folder, name, address, length)) return UniqueFd();
    // Non-blocking: with the listener's queue full, connect fails at once instead of waiting.
    UniqueFd connection(socket(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0));
    if (!connection || connect(connection.get(), reinterpret_cast<const sockaddr*>(&address), length) != 0) {
        return UniqueFd();
    }
    if (!PeerIsThisUser(connection.get())) {
        errno = EACCES;
        return UniqueFd();
    }
    return connection;
}

// False does not prove that the request had no effect, since the listener carries it out before it
// answers.
bool AskFirstCopy(const UniqueFd& connection, const CopyRequest& request, std::chrono::steady_clock::time_point deadline) {
    const std::string line = RequestLine(request);
    // A partial send counts as failure; the rest is not sent later. MSG_NOSIGNAL turns a closed
    // peer into an error instead of SIGPIPE.
    if (!connection ||
        send(connection.get(), line.data(), line.size(), MSG_NOSIGNAL | MSG_DONTWAIT) != static_cast<ssize_t>(line.size())) {
        return false;
    }
    LineReader answer;
    while (answer.Current() == LineReader::State::Reading) {
        pollfd ready{connection.get(), POLLIN, 0};
        const int left = MillisecondsUntil(deadline);
        const int polled = left > 0 ? poll(&ready, 1, left) : 0;
        // The next round measures the time left afresh, so signals cannot stretch the wait past
        // the deadline.
        if (polled < 0 && errno == EINTR) continue;
        if (polled <= 0) return false;
        char buffer[16];
        const ssize_t got = recv(connection.get(), buffer, sizeof buffer, MSG_DONTWAIT);
        if (got > 0) {
            answer.Take({buffer, static_cast<std::size_t>(got)});
        } else if (got == 0 || (errno != EAGAIN && errno != EINTR)) {
            return false;
        }
    }
    return answer.Current() == LineReader::State::Complete && answer.Line() == kAnswerLine.substr(0, kAnswerLine.size() - 1);
}

}  // namespace zubo::device
