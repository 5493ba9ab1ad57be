#pragma once
// The first copy's end of the rendezvous: a listening socket on which only callers of this user
// are served. Nothing here ever waits, and one pass does a bounded amount of work, so that no
// caller can stall the clock.
#include <chrono>
#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/files/copy_request.h"
#include "platform/files/private_folder.h"
#include "platform/files/unique_fd.h"

namespace zubo::device {

class CopyListener {
public:
    static constexpr int kAcceptsPerPass = 4;
    static constexpr std::size_t kMostWaitingCallers = 8;
    static constexpr std::chrono::milliseconds kCallerPatience{1000};

    // Listens on the socket called name inside the folder, in place of one a copy that ended left
    // there; null when it cannot.
    [[nodiscard]] static std::unique_ptr<CopyListener> Open(const PrivateFolder& folder, const std::string& name);
    // Takes the socket's name away with it.
    ~CopyListener();
    CopyListener(const CopyListener&) = delete;
    CopyListener& operator=(const CopyListener&) = delete;

    // Accepts at most kAcceptsPerPass callers and drops those of other users at once; reads what
    // the waiting callers sent so far; carries out each whole request and answers it. A caller that
    // sends anything else, or nothing within kCallerPatience, or hangs up before it is served, is
    // dropped unanswered. With nobody waiting, a pass after waits that watched the socket and found it
    // quiet makes no system call. True when the pass took in a caller, so that more may be waiting.
    bool Serve(const std::function<void(const CopyRequest&)>& carryOut);
    // Whether callers taken in have yet to be answered or dropped.
    bool HasWaitingCallers() const { return !waiting_.empty(); }
    // Takes the socket's name away, so that no new caller reaches this copy; callers taken in are
    // still served.
    void StopTakingCallers();
    // The listening socket, readable while callers wait to be taken in.
    int Socket() const { return socket_.get(); }

private:
    struct WaitingCaller {
        UniqueFd connection;
        LineReader reader;
        std::chrono::steady_clock::time_point since;
    };

    CopyListener(UniqueFd socket, UniqueFd folder, std::string name);
    bool AcceptCallers(std::chrono::steady_clock::time_point now);

    UniqueFd socket_;
    UniqueFd folder_;
    std::string name_;
    bool named_ = true;
    std::vector<WaitingCaller> waiting_;
};

}  // namespace zubo::device
