#pragma once
// Running another program from a benchmark, as a shell would: its own process, waited for.
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

extern char** environ;

namespace zubo::bench {

// Runs words[0] (a path, or a name looked up in PATH) with the rest as its arguments, its standard
// output thrown away; true when it exited with status 0.
inline bool RunProgram(std::vector<std::string> words) {
    std::vector<char*> argv;
    for (std::string& word : words) argv.push_back(word.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    pid_t pid = -1;
    int status = -1;
    const bool started = posix_spawnp(&pid, argv[0], &actions, nullptr, argv.data(), environ) == 0;
    posix_spawn_file_actions_destroy(&actions);
    return started && waitpid(pid, &status, 0) == pid && WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

// The zuboclock binary of this build: one folder above the benchmark program's own.
inline std::string ClockBinary() {
    std::error_code error;
    return (std::filesystem::read_symlink("/proc/self/exe", error).parent_path().parent_path() / "zuboclock").string();
}

// The same clock arguments every run: a fixed time of day, the built-in face, no sound.
inline std::vector<std::string> HeadlessClockArguments(const std::string& program, const std::filesystem::path& device) {
    return {program, "--headless", "--mute", "--time", "10:10:30", "--device", device.string()};
}

}  // namespace zubo::bench
