// What another local user can do to a clock's single-copy mechanism, for the tests that run it
// through setpriv:
//   copy_intruder hold FILE MS      create FILE if need be and hold an flock on it for MS ms
//   copy_intruder flood SOCKET MS   for MS ms connect to SOCKET as fast as possible, keeping up to
//                                   64 connections open, each asking the clock to close
//   copy_intruder swap FOLDER MS TARGET  for MS ms swap a link to TARGET in for FOLDER and back
// Prints "connections N" (flood), "held" / "refused" (hold) or "swaps N" (swap) when done.
#include <fcntl.h>
#include <sys/file.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <deque>
#include <string>
#include <thread>

namespace {

using Clock = std::chrono::steady_clock;

int Hold(const char* file, std::chrono::milliseconds length) {
    const int fd = open(file, O_RDONLY | O_CREAT | O_CLOEXEC, 0644);
    if (fd < 0 || flock(fd, LOCK_EX | LOCK_NB) != 0) {
        std::puts("refused");
        return 1;
    }
    std::puts("held");
    std::fflush(stdout);
    std::this_thread::sleep_for(length);
    return 0;
}

int Flood(const std::string& path, std::chrono::milliseconds length) {
    // From inside the socket's folder, so that a path longer than an address holds still works;
    // a folder this user may not enter leaves the whole path to try all the same.
    const std::size_t slash = path.rfind('/');
    const bool inside = slash != std::string::npos && chdir(path.substr(0, slash + 1).c_str()) == 0;
    const std::string name = inside ? path.substr(slash + 1) : path;
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    std::strncpy(address.sun_path, name.c_str(), sizeof address.sun_path - 1);
    std::deque<int> open;
    long connections = 0;
    const Clock::time_point end = Clock::now() + length;
    while (Clock::now() < end) {
        const int fd = socket(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
        if (fd >= 0 && connect(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0) {
            ++connections;
            send(fd, "close\n", 6, MSG_NOSIGNAL | MSG_DONTWAIT);
            open.push_back(fd);
            if (open.size() > 64) {
                close(open.front());
                open.pop_front();
            }
        } else if (fd >= 0) {
            close(fd);
        }
    }
    std::printf("connections %ld\n", connections);
    return 0;
}

int Swap(const std::string& folder, std::chrono::milliseconds length, const std::string& target) {
    const std::string aside = folder + ".real";
    long swaps = 0;
    const Clock::time_point end = Clock::now() + length;
    while (Clock::now() < end) {
        if (rename(folder.c_str(), aside.c_str()) != 0) continue;
        if (symlink(target.c_str(), folder.c_str()) == 0) {
            ++swaps;
            std::this_thread::sleep_for(std::chrono::microseconds(200));
            unlink(folder.c_str());
        }
        rename(aside.c_str(), folder.c_str());
        std::this_thread::sleep_for(std::chrono::microseconds(200));
    }
    std::printf("swaps %ld\n", swaps);
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 4 && !(argc == 5 && std::string(argv[1]) == "swap")) {
        std::fprintf(stderr, "usage: copy_intruder hold FILE MS | flood SOCKET MS | swap FOLDER MS TARGET\n");
        return 2;
    }
    const std::chrono::milliseconds length(std::atol(argv[3]));
    const std::string what = argv[1];
    if (what == "hold") return Hold(argv[2], length);
    if (what == "flood") return Flood(argv[2], length);
    if (what == "swap") return Swap(argv[2], length, argv[4]);
    return 2;
}
