#include "tools/zuboclock_skin/render_skin.h"

#include "tools/zuboclock_skin/copy_read_bytes.h"

#include <fcntl.h>
#include <spawn.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string_view>
#include <vector>

extern char** environ;

namespace zubo::skins {

namespace fs = std::filesystem;

namespace {

// A new folder under the system's temporary folder, removed with everything in it when the object goes.
class PrivateFolder {
public:
    PrivateFolder() {
        std::error_code error;
        std::string pattern = (fs::temp_directory_path(error) / "zuboclock-skin-render-XXXXXX").string();
        if (!error && mkdtemp(pattern.data()) != nullptr) path_ = pattern;
    }
    ~PrivateFolder() {
        std::error_code error;
        if (!path_.empty()) fs::remove_all(path_, error);
    }
    PrivateFolder(const PrivateFolder&) = delete;
    PrivateFolder& operator=(const PrivateFolder&) = delete;

    const fs::path& Path() const { return path_; }

private:
    fs::path path_;
};

// What the clock program said and how it ended.
struct ClockRun {
    bool started = false;
    int status = -1;  // the exit status; -1 when it did not exit
    int spawnError = 0;  // why it did not start
    std::string errors;
};

bool MakeDevice(const fs::path& device, const std::string& skinFolder, std::string* problem);
std::vector<std::string> PrivateEnvironment(const fs::path& home);
ClockRun RunClock(const fs::path& program, const std::vector<std::string>& arguments,
                  const std::vector<std::string>& environment);
std::string DescribeFailure(const ClockRun& run, const fs::path& program);
bool MovePicture(const fs::path& picture, const std::string& out, std::string* problem);

}  // namespace

bool RenderSkin(const RenderRequest& request, std::string* problem) {
    // The clock installed or built beside this tool, never one found through PATH or the working folder.
    std::error_code error;
    const fs::path self = fs::read_symlink("/proc/self/exe", error);
    if (error || !self.is_absolute()) {
        *problem = "cannot start the clock: cannot find where zuboclock-skin is, and render runs the zuboclock "
                   "program beside it";
        return false;
    }
    const fs::path program = self.parent_path() / "zuboclock";
    const PrivateFolder scratch;
    if (scratch.Path().empty()) {
        *problem = "cannot make a temporary folder for the clock's device";
        return false;
    }
    const fs::path device = scratch.Path() / "device";
    if (!MakeDevice(device, request.skinFolder, problem)) return false;
    const fs::path picture = scratch.Path() / ("picture" + fs::path(request.out).extension().string());
    std::vector<std::string> arguments = {program.string(), "--headless", "--mute", "--device", device.string(),
                                          "--format", request.format, "--screenshot", picture.string()};
    if (request.time) arguments.insert(arguments.end(), {"--time", *request.time});
    const ClockRun run = RunClock(program, arguments, PrivateEnvironment(scratch.Path() / "home"));
    if (run.status != 0) {
        *problem = DescribeFailure(run, program);
        return false;
    }
    return MovePicture(picture, request.out, problem);
}

namespace {

constexpr const char* kSkinFiles[] = {"Main.bmp", "Sprites.bmp"};

// The program file the clock searches for, its skins folder holding this skin's two pictures, and
// a skin-choice file that selects it (skin 1, the first after the built-in face). The pictures are
// read from the skin folder that the check rooted the device at, and only what the clock reads of
// them is copied: a file may be far longer than the picture the clock reads from it.
bool MakeDevice(const fs::path& device, const std::string& skinFolder, std::string* problem) {
    const fs::path application = device / "My Documents" / "ZuboClock";
    const fs::path skin = application / "skins" / "skin";
    std::error_code error;
    fs::create_directories(skin, error);
    std::ofstream(application / "ZuboClock.exe") << "Zubo Clock\n";
    std::ofstream(application / "skins" / "ZuboClockData") << "1";
    if (error || !fs::exists(application / "ZuboClock.exe") || !fs::exists(application / "skins" / "ZuboClockData")) {
        *problem = "cannot make the clock's device in " + device.string() + (error ? ": " + error.message() : "");
        return false;
    }
    for (const char* name : kSkinFiles) {
        if (!CopyReadBytes(name, skin / name, problem)) {
            *problem = skinFolder + "/" + *problem;
            return false;
        }
    }
    return true;
}

// This process's environment with the home, the XDG folders and the display replaced or removed,
// so the clock can find nothing of the user's and no running copy.
std::vector<std::string> PrivateEnvironment(const fs::path& home) {
    static constexpr std::string_view kReplaced[] = {"HOME",           "XDG_DATA_HOME",   "XDG_CONFIG_HOME",
                                                     "XDG_CACHE_HOME", "XDG_STATE_HOME",  "XDG_RUNTIME_DIR",
                                                     "DISPLAY",        "WAYLAND_DISPLAY", "ZUBO_STATS_FILE"};
    std::vector<std::string> environment;
    for (char** entry = environ; *entry != nullptr; ++entry) {
        const std::string_view text = *entry;
        const std::string_view name = text.substr(0, text.find('='));
        if (std::find(std::begin(kReplaced), std::end(kReplaced), name) == std::end(kReplaced)) {
            environment.emplace_back(text);
        }
    }
    std::error_code error;
    const fs::path runtime = home / "runtime";
    fs::create_directories(runtime, error);
    fs::permissions(runtime, fs::perms::owner_all, error);
    environment.push_back("HOME=" + home.string());
    environment.push_back("XDG_DATA_HOME=" + (home / "data").string());
    environment.push_back("XDG_CONFIG_HOME=" + (home / "config").string());
    environment.push_back("XDG_CACHE_HOME=" + (home / "cache").string());
    environment.push_back("XDG_STATE_HOME=" + (home / "state").string());
    environment.push_back("XDG_RUNTIME_DIR=" + runtime.string());
    return environment;
}

// C strings over the strings, ending in null, for exec.
std::vector<char*> Pointers(const std::vector<std::string>& strings) {
    std::vector<char*> pointers;
    for (const std::string& text : strings) pointers.push_back(const_cast<char*>(text.c_str()));
    pointers.push_back(nullptr);
    return pointers;
}

// Starts the program with nothing on standard input and output and its standard error in a pipe,
// reads that until the program ends, and waits for it.
ClockRun RunClock(const fs::path& program, const std::vector<std::string>& arguments,
                  const std::vector<std::string>& environment) {
    ClockRun run;
    int pipeEnds[2];
    if (pipe2(pipeEnds, O_CLOEXEC) != 0) {
        run.spawnError = errno;
        return run;
    }
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_adddup2(&actions, pipeEnds[1], STDERR_FILENO);
    pid_t pid = -1;
    const std::vector<char*> argv = Pointers(arguments);
    const std::vector<char*> envp = Pointers(environment);
    run.spawnError = posix_spawn(&pid, program.c_str(), &actions, nullptr, argv.data(), envp.data());
    run.started = run.spawnError == 0;
    posix_spawn_file_actions_destroy(&actions);
    close(pipeEnds[1]);
    char buffer[4096];
    ssize_t got = 0;
    while (run.started && ((got = read(pipeEnds[0], buffer, sizeof buffer)) > 0 || (got < 0 && errno == EINTR))) {
        if (got > 0) run.errors.append(buffer, static_cast<std::size_t>(got));
    }
    close(pipeEnds[0]);
    int status = 0;
    if (run.started && waitpid(pid, &status, 0) == pid && WIFEXITED(status)) run.status = WEXITSTATUS(status);
    return run;
}

// The clock's own first line, without its name, or how it ended when it said nothing.
std::string DescribeFailure(const ClockRun& run, const fs::path& program) {
    if (!run.started) {
        return "cannot start the clock " + program.string() + ": " + std::strerror(run.spawnError) +
               " (render runs the zuboclock program installed beside zuboclock-skin)";
    }
    std::string line = run.errors.substr(0, run.errors.find('\n'));
    if (line.starts_with("zuboclock: ")) line.erase(0, std::strlen("zuboclock: "));
    if (!line.empty()) return "the clock could not draw the skin: " + line;
    return "the clock " + program.string() +
           (run.status < 0 ? " did not end normally" : " ended with status " + std::to_string(run.status));
}

// The picture is copied beside out and renamed over it, so out is never left half written.
bool MovePicture(const fs::path& picture, const std::string& out, std::string* problem) {
    const fs::path target = fs::absolute(fs::path(out)).lexically_normal();
    const fs::path staging = target.parent_path() / ("." + target.filename().string() + ".render-" + std::to_string(getpid()));
    std::error_code error;
    if (fs::copy_file(picture, staging, fs::copy_options::overwrite_existing, error)) fs::rename(staging, target, error);
    if (error) {
        *problem = "cannot write " + out + ": " + error.message();
        std::error_code ignored;
        fs::remove(staging, ignored);
        return false;
    }
    return true;
}

}  // namespace

}  // namespace zubo::skins
