#pragma once
// A program run on a pseudo-terminal of the test's own: its standard input and output are the
// terminal, and everything it writes there is read back (as slowly as a test asks) until it ends.
#include <fcntl.h>
#include <poll.h>
#include <stdlib.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "tests/support/child_environment.h"
#include "tests/support/child_process.h"
#include "tests/support/program_run.h"

namespace zubo::test {

struct PseudoTerminal {
    int columns = 100;
    int rows = 50;
    bool nonBlocking = false;  // the terminal is left non-blocking, as another program may leave it
    std::size_t readSize = 65536;  // the reader takes at most this much at a time ...
    std::chrono::microseconds pause{0};  // ... and then rests this long: a slow reader
};

class PseudoTerminalRun {
public:
    // Starts program on a new terminal with exactly the environment given (and the test's sanitizer
    // settings); its standard error goes to errFile. Started() tells whether it runs.
    PseudoTerminalRun(const std::string& program, const std::vector<std::string>& arguments,
                      std::vector<std::string> environment, const PseudoTerminal& terminal,
                      const std::filesystem::path& errFile)
        : terminal_(terminal) {
        master_ = posix_openpt(O_RDWR | O_NOCTTY | O_CLOEXEC);
        if (master_ < 0 || grantpt(master_) != 0 || unlockpt(master_) != 0) return;
        const char* name = ptsname(master_);
        const int slave = name ? open(name, O_RDWR | O_NOCTTY | O_CLOEXEC) : -1;
        if (slave < 0) return;
        winsize size{};
        size.ws_col = static_cast<unsigned short>(terminal.columns);
        size.ws_row = static_cast<unsigned short>(terminal.rows);
        ioctl(master_, TIOCSWINSZ, &size);
        if (terminal.nonBlocking) fcntl(slave, F_SETFL, fcntl(slave, F_GETFL) | O_NONBLOCK);
        const Streams streams{{}, {}, errFile, {{slave, 0}, {slave, 1}}};
        pid_ = StartProgram(program, arguments, WithSanitizerSettings(std::move(environment)), streams);
        // Only the program holds the terminal now, so the reader sees its end when the program ends.
        close(slave);
        if (pid_ > 0) reader_ = std::thread([this] { Read(); });
    }
    PseudoTerminalRun(const PseudoTerminalRun&) = delete;
    PseudoTerminalRun& operator=(const PseudoTerminalRun&) = delete;
    ~PseudoTerminalRun() {
        if (pid_ > 0 && status_ == kRunning) Wait();
        if (master_ >= 0) close(master_);
    }

    bool Started() const { return pid_ > 0; }
    pid_t Pid() const { return pid_; }

    // Waits (at most a minute) for the program's end and for the last of its output; its exit status.
    int Wait() {
        if (status_ == kRunning) {
            status_ = WaitForExit(pid_, std::chrono::seconds(60));
            if (reader_.joinable()) reader_.join();
        }
        return status_;
    }
    // All the program wrote to the terminal; complete once Wait() returned.
    const std::string& Output() const { return output_; }

private:
    static constexpr int kRunning = -2;

    void Read() {
        std::vector<char> chunk(terminal_.readSize);
        for (;;) {
            pollfd ready{master_, POLLIN, 0};
            if (poll(&ready, 1, 1000) < 0) continue;
            const ssize_t got = read(master_, chunk.data(), chunk.size());
            // EIO: every copy of the other end is closed, the program has ended.
            if (got <= 0 && (got == 0 || errno == EIO)) return;
            if (got > 0) output_.append(chunk.data(), static_cast<std::size_t>(got));
            if (terminal_.pause.count() > 0) std::this_thread::sleep_for(terminal_.pause);
        }
    }

    PseudoTerminal terminal_;
    int master_ = -1;
    pid_t pid_ = -1;
    int status_ = kRunning;
    std::thread reader_;
    std::string output_;
};

}  // namespace zubo::test
