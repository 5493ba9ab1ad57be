#pragma once
// Starting a program as a user would, with exactly the environment and standard files given, and
// running one to its end with what it writes to standard output and error kept apart.
#include <fcntl.h>
#include <spawn.h>
#include <sys/types.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "tests/support/child_environment.h"
#include "tests/support/child_process.h"
#include "tests/support/read_text.h"
#include "tests/support/scratch_folder.h"
#include "tests/support/temporary_folder.h"
#include "tests/support/shell_words.h"

namespace zubo::test {

// Where a started program's standard files go; an empty name leaves the test's own.
struct Streams {
    std::filesystem::path in;
    std::filesystem::path out;   // written anew
    std::filesystem::path err;   // written anew; the same name as out puts both in the one file
    // Descriptors of the test that the program gets as its own: {the test's, the program's}; they
    // are set after the files above.
    std::vector<std::pair<int, int>> passed;
};

// The emulator that runs the build's own programs in a cross build (its words), empty otherwise.
inline std::vector<std::string> EmulatorFor(const std::string& program) {
    std::vector<std::string> words;
#ifdef ZUBO_TEST_EMULATOR
    if (program.rfind(ZUBO_BINARY_DIR, 0) != 0) return words;
    std::string word;
    for (const char c : std::string(ZUBO_TEST_EMULATOR) + " ") {
        if (c != ' ') {
            word += c;
        } else if (!word.empty()) {
            words.push_back(word);
            word.clear();
        }
    }
#else
    (void)program;
#endif
    return words;
}

// Starts program (looked up in the test's PATH when it names no folder) with the arguments and
// exactly the environment given; its process id, or -1 when it cannot start.
inline pid_t StartProgram(const std::string& program, const std::vector<std::string>& arguments,
                          std::vector<std::string> environment, const Streams& streams = {}) {
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    if (!streams.in.empty()) posix_spawn_file_actions_addopen(&actions, 0, streams.in.c_str(), O_RDONLY, 0);
    constexpr int kWritten = O_WRONLY | O_CREAT | O_TRUNC;
    if (!streams.out.empty()) posix_spawn_file_actions_addopen(&actions, 1, streams.out.c_str(), kWritten, 0644);
    if (!streams.err.empty() && streams.err == streams.out) {
        posix_spawn_file_actions_adddup2(&actions, 1, 2);
    } else if (!streams.err.empty()) {
        posix_spawn_file_actions_addopen(&actions, 2, streams.err.c_str(), kWritten, 0644);
    }
    for (const auto& [from, to] : streams.passed) posix_spawn_file_actions_adddup2(&actions, from, to);
    std::vector<std::string> words = EmulatorFor(program);
    words.push_back(program);
    words.insert(words.end(), arguments.begin(), arguments.end());
    std::vector<char*> argv;
    for (std::string& word : words) argv.push_back(word.data());
    argv.push_back(nullptr);
    std::vector<char*> envp;
    for (std::string& variable : environment) envp.push_back(variable.data());
    envp.push_back(nullptr);
    pid_t child = -1;
    if (posix_spawnp(&child, words.front().c_str(), &actions, nullptr, argv.data(), envp.data()) != 0) child = -1;
    posix_spawn_file_actions_destroy(&actions);
    return child;
}

struct ProgramRun {
    int status = -1;  // the exit status; -1 when it could not start or did not end within a minute
    std::string out;
    std::string err;
    bool started = false;
};

// Runs program with the arguments and exactly the environment given (and the sanitizers' settings
// of the test, so that a sanitized program's reports fail it), with input on standard input;
// whileRunning, when given, runs once it has started, with its process id.
inline ProgramRun RunProgram(const std::string& program, const std::vector<std::string>& arguments,
                             std::vector<std::string> environment, const std::string& input = "",
                             const std::function<void(pid_t)>& whileRunning = nullptr) {
    const TemporaryFolder files;
    if (files.Path().empty()) return {};
    const Streams streams{files.Path() / "in", files.Path() / "out", files.Path() / "err", {}};
    std::ofstream(streams.in, std::ios::binary) << input;
    ProgramRun run;
    const pid_t child = StartProgram(program, arguments, WithSanitizerSettings(std::move(environment)), streams);
    if (child > 0) {
        run.started = true;
        if (whileRunning) whileRunning(child);
        run.status = WaitForExit(child, std::chrono::seconds(60));
    }
    run.out = ReadText(streams.out);
    run.err = ReadText(streams.err);
    return run;
}

// The standard output of a command line that /bin/sh runs (never the user's own shell).
inline std::string ShellOutput(const std::string& command) {
    std::string output;
    if (FILE* pipe = popen(command.c_str(), "r")) {
        char chunk[4096];
        for (std::size_t got; (got = fread(chunk, 1, sizeof chunk, pipe)) > 0;) output.append(chunk, got);
        pclose(pipe);
    }
    return output;
}

}  // namespace zubo::test
