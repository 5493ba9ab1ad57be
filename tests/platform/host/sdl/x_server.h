#pragma once
// The window tests' X server: a child process whose output is read line by line, and a fixture that
// starts Xvfb on a display of its own.
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "tests/support/program_run.h"

namespace zubo::probe {

// A child process whose output on outputFd is read line by line; killed and reaped when it goes out
// of scope. Its standard error goes to errorFile when one is named. Its environment is a user's of
// its own (PATH, and HOME and the XDG folders in a scratch folder) with extraEnvironment over it.
class Child {
public:
    Child(const std::vector<std::string>& arguments, const std::vector<std::string>& extraEnvironment, int outputFd,
          const std::string& errorFile = "") {
        int pipeFds[2];
        if (arguments.empty() || pipe2(pipeFds, O_CLOEXEC) != 0) return;
        const std::vector<std::string> rest(arguments.begin() + 1, arguments.end());
        const std::vector<std::string> environment =
            test::WithSanitizerSettings(test::Overridden(user_.Environment(), extraEnvironment));
        pid_ = test::StartProgram(arguments.front(), rest, environment, {{}, {}, errorFile, {{pipeFds[1], outputFd}}});
        close(pipeFds[1]);
        output_ = pipeFds[0];
    }
    Child(const Child&) = delete;
    Child& operator=(const Child&) = delete;
    ~Child() {
        Stop(SIGKILL);
        if (output_ >= 0) close(output_);
    }

    // Ends the process with the signal and reaps it, with SIGKILL when it does not end within 10 s
    // (an X server ended so removes its socket and lock file, which SIGKILL leaves behind).
    void Stop(int signal) {
        if (pid_ <= 0 || reaped_) return;
        kill(pid_, signal);
        if (signal != SIGKILL && Wait(std::chrono::seconds(10)) >= 0) return;
        kill(pid_, SIGKILL);
        waitpid(pid_, nullptr, 0);
        reaped_ = true;
    }

    bool Started() const { return pid_ > 0; }
    pid_t Pid() const { return pid_; }

    // The next line of output, or "" when none comes within the time or the output ends.
    std::string ReadLine(std::chrono::milliseconds timeout) {
        const auto deadline = std::chrono::steady_clock::now() + timeout;
        for (;;) {
            const std::size_t end = buffered_.find('\n');
            if (end != std::string::npos) {
                std::string line = buffered_.substr(0, end);
                buffered_.erase(0, end + 1);
                return line;
            }
            const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
            pollfd readable{output_, POLLIN, 0};
            if (left.count() <= 0 || poll(&readable, 1, static_cast<int>(left.count())) <= 0) return "";
            char chunk[256];
            const ssize_t got = read(output_, chunk, sizeof chunk);
            if (got <= 0) return "";
            buffered_.append(chunk, static_cast<std::size_t>(got));
        }
    }

    // The exit status (128 + the signal for one that ended it), or -1 when the process does not end
    // within the time.
    int Wait(std::chrono::milliseconds timeout) {
        const auto deadline = std::chrono::steady_clock::now() + timeout;
        while (std::chrono::steady_clock::now() < deadline) {
            int status = 0;
            if (waitpid(pid_, &status, WNOHANG) == pid_) {
                reaped_ = true;
                return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
            }
            usleep(1000);
        }
        return -1;
    }

private:
    test::ScratchFolder user_;
    pid_t pid_ = -1;
    int output_ = -1;
    bool reaped_ = false;
    std::string buffered_;
};

// An Xvfb of the given screen size (and more options of Xvfb's) on a display of its own for each
// test; the test is skipped where Xvfb cannot start.
class XServerTest : public ::testing::Test {
protected:
    explicit XServerTest(std::string screen = "480x640x24", std::vector<std::string> options = {})
        : screen_(std::move(screen)), options_(std::move(options)) {}
    // After the test's own programs have gone.
    ~XServerTest() override {
        if (xvfb_) xvfb_->Stop(SIGTERM);
    }

    void SetUp() override {
        // Xvfb writes the display number it chose to the descriptor given by -displayfd.
        std::vector<std::string> words = {"Xvfb", "-displayfd", "3", "-screen", "0", screen_, "-nolisten", "tcp"};
        words.insert(words.end(), options_.begin(), options_.end());
        xvfb_ = std::make_unique<Child>(words, std::vector<std::string>{}, 3);
        const std::string number = xvfb_->Started() ? xvfb_->ReadLine(std::chrono::seconds(10)) : "";
        if (number.empty()) GTEST_SKIP() << "Xvfb cannot start here, so the real window cannot be tested";
        display_ = ":" + number;
        // On a loaded machine the server may still turn a first client away: the tests start theirs
        // once it answers one.
        const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (Run("xdpyinfo >/dev/null && echo answered") != "answered\n" && std::chrono::steady_clock::now() < end) {
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
    }

    // The standard output of a command run on the test's display, with the test's home.
    std::string Run(const std::string& command) const {
        return test::ShellOutput(test::ShellAssignments(scratch_.Environment()) + "DISPLAY=" + display_ + " " + command +
                                 " 2>/dev/null");
    }

    // The home and XDG folders of the test's programs.
    test::ScratchFolder scratch_;
    std::string screen_;
    std::vector<std::string> options_;
    std::unique_ptr<Child> xvfb_;
    std::string display_;
};

}  // namespace zubo::probe
