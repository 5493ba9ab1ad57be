/*
 * Runs both ends of the copy socket in one thread: a test connects and sends as a later copy
 * would, then calls Serve to let the listener look once. The kernel keeps the waiting connection
 * and its line until that pass, so callers can act first without blocking. Requests the listener
 * accepts land in carried_ in order, and Answer shows what the caller got back. An answer can be
 * there only after Serve has run, so that order matters in each test.
 */
#include "platform/files/copy_listener.h"

#include <sys/socket.h>

#include <chrono>
#include <filesystem>
#include <vector>

#include <gtest/gtest.h>

#include "platform/core/host_wake.h"
#include "platform/files/copy_caller.h"
#include "tests/platform/files/temporary_folder.h"

namespace zubo::device {
namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

class CopyListenerTest : public TemporaryFolderTest {
protected:
    void SetUp() override {
        TemporaryFolderTest::SetUp();
        folder_ = OpenPrivateFolder(root_.string(), false);
        ASSERT_TRUE(folder_);
        listener_ = CopyListener::Open(folder_, "copy.sock");
        ASSERT_NE(listener_, nullptr);
    }
    void Serve() {
        listener_->Serve([this](const CopyRequest& request) { carried_.push_back(request); });
    }
    // What the first copy sent back on the connection, once it answered or hung up.
    static std::string Answer(const UniqueFd& connection) {
        char buffer[16];
        // MSG_DONTWAIT keeps a missing answer from hanging the test; no data yet, a hang-up and an
        // error all come out as the empty string.
        const ssize_t got = recv(connection.get(), buffer, sizeof buffer, MSG_DONTWAIT);
        return got > 0 ? std::string(buffer, static_cast<std::size_t>(got)) : "";
    }

    PrivateFolder folder_;
    std::unique_ptr<CopyListener> listener_;
    std::vector<CopyRequest> carried_;
};

TEST_F(CopyListenerTest, EachPassTakesABoundedNumberOfCallersAndAnswersEveryRequest) {
    std::vector<UniqueFd> callers;
    // Even callers ask for Raise and odd ones for Close, so a request that was lost or served out
    // of order shows up in the comparison below.
    for (int i = 0; i < 10; ++i) {
        callers.push_back(ConnectToFirstCopy(folder_, "copy.sock"));
        ASSERT_TRUE(callers.back());
        const std::string line = RequestLine({i % 2 ? CopyRequestKind::Close : CopyRequestKind::Raise});
        send(callers.back().get(), line.data(), line.size(), MSG_NOSIGNAL);
    }
    Serve();
    EXPECT_EQ(carried_.size(), static_cast<std::size_t>(CopyListener::kAcceptsPerPass));
    Serve();
    // Three passes must clear ten callers, which needs a bound of at least four: 4, then 8, then
    // 10.
    Serve();
    ASSERT_EQ(carried_.size(), 10u);
    for (int i = 0; i < 10; ++i) {
        EXPECT_EQ(carried_[static_cast<std::size_t>(i)].kind, i % 2 ? CopyRequestKind::Close : CopyRequestKind::Raise);
        EXPECT_EQ(Answer(callers[static_cast<std::size_t>(i)]), kAnswerLine);
    }
}

TEST_F(CopyListenerTest, AfterAWaitThatFoundTheSocketQuietAPassLooksNoFurtherUntilAWaitSeesACaller) {
    WatchInHostWaits(listener_->Socket());
    // A zero timeout only looks. Finding nothing here is what lets the next pass skip the socket.
    EXPECT_FALSE(WaitForHostInput(-1, 0).woken);
    const UniqueFd caller = ConnectToFirstCopy(folder_, "copy.sock");
    ASSERT_TRUE(caller);
    const std::string line = RequestLine(CopyRequest{CopyRequestKind::Raise});
    send(caller.get(), line.data(), line.size(), MSG_NOSIGNAL);
    // The caller came after the wait: this pass trusts the wait; the next wait ends at once for it.
    Serve();
    EXPECT_TRUE(carried_.empty());
    EXPECT_TRUE(WaitForHostInput(-1, 1000).woken);
    Serve();
    ASSERT_EQ(carried_.size(), 1u);
    EXPECT_EQ(carried_.front().kind, CopyRequestKind::Raise);
    EXPECT_EQ(Answer(caller), kAnswerLine);
    // The watch was set through a free function, not kept in the fixture, so it is withdrawn
    // before the listener closes the socket it names.
    WatchInHostWaits(-1);
}

TEST_F(CopyListenerTest, AnythingButTheRequestOfACallerStillWaitingIsDroppedUnanswered) {
    // The last caller gave up before it was served, so its request must not take effect late.
    for (const std::string& sent :
         {std::string("hello\n"), std::string(40, 'r'), std::string("raise"), std::string("close\n")}) {
        const UniqueFd caller = ConnectToFirstCopy(folder_, "copy.sock");
        send(caller.get(), sent.data(), sent.size(), MSG_NOSIGNAL);
        // Ends the caller's sending side but leaves it able to receive, so an answer sent by
        // mistake would still be seen. It is also the sole reason the well-formed "close\n" is
        // dropped.
        shutdown(caller.get(), SHUT_WR);
        Serve();
        EXPECT_EQ(Answer(caller), "") << sent;
    }
    EXPECT_TRUE(carried_.empty());
}

TEST_F(CopyListenerTest, ACallerGivesUpAtItsDeadlineAndTheNameGoesWithTheListener) {
    const UniqueFd caller = ConnectToFirstCopy(folder_, "copy.sock");
    // Nobody calls Serve here, so no answer can come and only the 20 ms deadline ends the call.
    EXPECT_FALSE(AskFirstCopy(caller, {CopyRequestKind::Raise}, Clock::now() + std::chrono::milliseconds(20)));
    listener_.reset();
    EXPECT_FALSE(fs::exists(fs::path(folder_.path) / "copy.sock"));
    EXPECT_FALSE(ConnectToFirstCopy(folder_, "copy.sock"));
}

}  // namespace
}  // namespace zubo::device
