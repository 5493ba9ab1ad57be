#pragma once
// The window tests' X server: a child process whose output is read line by line, and a fixture that
// starts Xvfb on a display of its own.
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

extern char** environ;

namespace zubo::probe {

// A child process whose output on outputFd is read line by line; killed and reaped when it goes out
// of scope. Its standard error goes to errorFile when one is named.
class Child {
public:
    Child(const std::vector<std::string>& arguments, const std::vector<std::string>& extraEnvironment, int outputFd,
          const std::string& errorFile = "") {
        std::vector<char*> argv;
        for (const std::string& argument : arguments) argv.push_back(const_cast<char*>(argument.c_str()));
        argv.push_back(nullptr);
        std::vector<std::string> environment(extraEnvironment);
        for (char** variable = environ; *variable; ++variable) environment.emplace_back(*variable);
        std::vector<char*> envp;
        for (std::string& variable : environment) envp.push_back(variable.data());
        envp.push_back(nullptr);
        int pipeFds[2];
        if (pipe2(pipeFds, O_CLOEXEC) != 0) return;
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_adddup2(&actions, pipeFds[1], outputFd);
        if (!errorFile.empty()) {
            posix_spawn_file_actions_addopen(&actions, 2, errorFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        }
        if (posix_spawnp(&pid_, argv[0], &actions, nullptr, argv.data(), envp.data()) != 0) pid_ = -1;
        posix_spawn_file_actions_destroy(&actions);
        close(pipeFds[1]);
        output_ = pipeFds[0];
    }
    Child(const Child&) = delete;
    Child& operator=(const Child&) = delete;
    ~Child() {
        if (pid_ > 0 && !reaped_) {
            kill(pid_, SIGKILL);
            waitpid(pid_, nullptr, 0);
        }
        if (output_ >= 0) close(output_);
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
    pid_t pid_ = -1;
    int output_ = -1;
    bool reaped_ = false;
    std::string buffered_;
};

// An Xvfb of the given screen size on a display of its own for each test; the test is skipped where
// Xvfb cannot start.
class XServerTest : public ::testing::Test {
protected:
    explicit XServerTest(std::string screen = "480x640x24") : screen_(std::move(screen)) {}

    void SetUp() override {
        // Xvfb writes the display number it chose to the descriptor given by -displayfd.
        xvfb_ = std::make_unique<Child>(
            std::vector<std::string>{"Xvfb", "-displayfd", "3", "-screen", "0", screen_, "-nolisten", "tcp"},
            std::vector<std::string>{}, 3);
        const std::string number = xvfb_->Started() ? xvfb_->ReadLine(std::chrono::seconds(10)) : "";
        if (number.empty()) GTEST_SKIP() << "Xvfb cannot start here, so the real window cannot be tested";
        display_ = ":" + number;
    }

    // The standard output of a command run on the test's display.
    std::string Run(const std::string& command) const {
        const std::string full = "DISPLAY=" + display_ + " " + command + " 2>/dev/null";
        FILE* const pipe = popen(full.c_str(), "r");
        if (!pipe) return "";
        std::string output;
        char chunk[256];
        while (const std::size_t got = fread(chunk, 1, sizeof chunk, pipe)) output.append(chunk, got);
        pclose(pipe);
        return output;
    }

    std::string screen_;
    std::unique_ptr<Child> xvfb_;
    std::string display_;
};

}  // namespace zubo::probe
