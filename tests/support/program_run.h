#pragma once
// Running a program as a user would, with what it writes to standard output and error kept apart.
#include <fcntl.h>
#include <spawn.h>
#include <stdlib.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "tests/support/child_process.h"

namespace zubo::test {

struct ProgramRun {
    int status = -1;  // the exit status; -1 when it could not start or did not end within a minute
    std::string out;
    std::string err;
};

// Runs program with the arguments and exactly the environment given (and the sanitizers' settings
// of the test, so that a sanitized program's reports fail it), with nothing on standard input.
inline ProgramRun RunProgram(const std::string& program, const std::vector<std::string>& arguments,
                             std::vector<std::string> environment) {
    namespace fs = std::filesystem;
    std::string folder = (fs::temp_directory_path() / "zubo-run-XXXXXX").string();
    if (mkdtemp(folder.data()) == nullptr) return {};
    const std::string out = folder + "/out";
    const std::string err = folder + "/err";
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 1, out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    posix_spawn_file_actions_addopen(&actions, 2, err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    std::vector<std::string> words = {program};
    words.insert(words.end(), arguments.begin(), arguments.end());
    for (const char* name : {"ASAN_OPTIONS", "UBSAN_OPTIONS", "LSAN_OPTIONS"}) {
        if (const char* value = std::getenv(name)) environment.push_back(std::string(name) + "=" + value);
    }
    std::vector<char*> argv;
    for (std::string& word : words) argv.push_back(word.data());
    argv.push_back(nullptr);
    std::vector<char*> envp;
    for (std::string& variable : environment) envp.push_back(variable.data());
    envp.push_back(nullptr);
    ProgramRun run;
    pid_t child = 0;
    if (posix_spawnp(&child, program.c_str(), &actions, nullptr, argv.data(), envp.data()) == 0) {
        run.status = WaitForExit(child, std::chrono::seconds(60));
    }
    posix_spawn_file_actions_destroy(&actions);
    for (auto [file, text] : {std::pair{&out, &run.out}, {&err, &run.err}}) {
        std::ifstream in(*file, std::ios::binary);
        text->assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    std::error_code error;
    fs::remove_all(folder, error);
    return run;
}

}  // namespace zubo::test
