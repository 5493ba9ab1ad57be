#include "platform/runtime/runner.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>

#include "platform/api/window.h"
#include "platform/core/device.h"
#include "platform/core/device_object.h"
#include "platform/core/host_input.h"
#include "platform/files/device_folder.h"
#include "platform/files/failed_writes.h"
#include "platform/files/single_copy_registry.h"
#include "platform/host/backend.h"
#include "platform/host/headless/headless_backend.h"
#include "platform/host/sdl/sdl_backend.h"
#include "platform/host/terminal/terminal_backend.h"
#include "platform/host/wayland/wayland_backend.h"
#include "platform/runtime/autostart_entry.h"
#include "platform/runtime/default_device.h"
#include "platform/runtime/host_options.h"
#include "platform/runtime/other_copy.h"
#include "platform/runtime/run_statistics.h"
#include "platform/runtime/script.h"
#include "platform/runtime/script_lines.h"
#include "platform/runtime/script_source.h"
#include "platform/runtime/script_player.h"
#include "platform/runtime/skins_off_reason.h"
#include "platform/runtime/stop_signals.h"
#include "platform/runtime/utf8_locale.h"

namespace zubo::runtime {

namespace {

constexpr int kBadCommandLine = 2;
constexpr int kCannotStart = 1;

void Complain(const std::string& what) { std::fprintf(stderr, "zuboclock: %s\n", what.c_str()); }

struct OpenedScript {
    std::unique_ptr<ScriptLineReader> reader;
    bool regularFile = false;
};

// A reader of --script FILE, or of standard input for "-"; no reader, errno saying why, when it
// cannot be read. A FIFO opens without waiting for its writer.
OpenedScript OpenScriptReader(const std::string& file) {
    const bool standardInput = file == "-";
    const int fd = standardInput ? STDIN_FILENO : open(file.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) return {};
    OpenedScript opened{std::make_unique<ScriptLineReader>(fd, !standardInput)};
    struct stat status {};
    if (fstat(fd, &status) != 0) return {};
    if (S_ISDIR(status.st_mode)) {
        errno = EISDIR;
        return {};
    }
    opened.regularFile = S_ISREG(status.st_mode);
    return opened;
}

// Reads a script file through to its end before the program starts, so that a bad line is
// refused at once, then goes back to its start for playing; false after a complaint.
bool CheckWholeScript(ScriptLineReader& reader, const std::string& file) {
    for (;;) {
        switch (reader.Next(-1)) {
        case ScriptLineReader::State::Line:
            if (const ParsedLine parsed = ParseScriptLine(reader.Line(), reader.LineNumber()); parsed.error) {
                Complain(DescribeScriptError(*parsed.error));
                return false;
            }
            break;
        case ScriptLineReader::State::TooLong:
            Complain(DescribeScriptError(LineTooLong(reader.LineNumber())));
            return false;
        case ScriptLineReader::State::Pending: break;
        case ScriptLineReader::State::Failed:
        case ScriptLineReader::State::Ended:
            if (reader.Error() == 0 && reader.Rewind()) return true;
            Complain("cannot read the script " + file + ": " + std::strerror(reader.Error() != 0 ? reader.Error() : errno));
            return false;
        }
    }
}

// The script of --script followed by that of --screenshot; empty after a complaint. A script file
// is checked whole first; one from a pipe or a FIFO is read as it plays, and a bad line in it ends
// the run when it is reached.
std::optional<ScriptSource> LoadScript(const HostOptions& options) {
    std::vector<ScriptCommand> shot;
    if (options.screenshotFile) shot = ScreenshotCommands(*options.screenshotFile);
    if (!options.scriptFile) return ScriptSource(std::move(shot));
    const std::string& file = *options.scriptFile;
    OpenedScript opened = OpenScriptReader(file);
    if (!opened.reader) {
        Complain("cannot read the script " + file + ": " + std::strerror(errno));
        return std::nullopt;
    }
    if (opened.regularFile && !CheckWholeScript(*opened.reader, file)) return std::nullopt;
    return ScriptSource(std::move(opened.reader), file, std::move(shot));
}

// Roots the device at --device or at the user's device folder, made from the bundled template where
// it needs to be; the exit status on failure.
std::optional<int> SetUpDeviceFolder(const HostOptions& options) {
    if (options.deviceFolder) {
        struct stat status {};
        const int refusal = stat(options.deviceFolder->c_str(), &status) != 0 ? errno : S_ISDIR(status.st_mode) ? 0 : ENOTDIR;
        if (refusal != 0) {
            Complain("cannot use the device folder " + *options.deviceFolder + ": " + std::strerror(refusal));
            return kBadCommandLine;
        }
        if (!device::SetDeviceFolder(*options.deviceFolder)) {
            Complain("cannot use the device folder " + *options.deviceFolder + ": " + std::strerror(errno));
            return kBadCommandLine;
        }
        if (const std::string problem = PrepareGivenDevice(device::DeviceFolder()); !problem.empty()) Complain(problem);
    } else {
        const PreparedDevice prepared = PrepareDefaultDevice();
        if (!prepared.problem.empty()) Complain(prepared.problem);
        if (!prepared.folder) return kCannotStart;
        if (!device::SetDeviceFolder(*prepared.folder)) {
            Complain("cannot use the device folder " + *prepared.folder + ": " + std::strerror(errno));
            return kCannotStart;
        }
    }
    if (const std::optional<std::string> reason = SkinsOffReason()) Complain(*reason);
    return std::nullopt;
}

void ApplySettings(const HostOptions& options) {
    device::Settings& settings = device::CurrentSettings();
    settings.format = options.format;
    settings.busy = options.busy;
    settings.mute = options.mute;
    settings.scale = options.scale;
    settings.scaleFollowsMonitor = !options.scaleGiven;
    settings.opacity = options.opacity;
    settings.clickThrough = options.clickThrough;
    settings.fullscreen = options.fullscreen;
    settings.widget = options.widget;
    settings.layer = options.layer;
    device::SetNightHours(options.night);
    settings.startSecondOfDay = options.startSecondOfDay;
    settings.timeZone = options.timeZone;
}

// Makes the backend active and opens it; null when it cannot open.
const host::Backend* Opened(const host::Backend& backend) {
    host::SetActiveBackend(backend);
    return host::OpenBackend() ? &backend : nullptr;
}

bool InWaylandSession() {
    const char* const display = std::getenv("WAYLAND_DISPLAY");
    return display && *display;
}

// A window on the window system asked for; else on Wayland in a Wayland session and on X11 (through
// SDL) otherwise or when Wayland does not open; null when none opens.
const host::Backend* OpenWindow(WindowSystem system) {
    if (system == WindowSystem::Wayland) return Opened(host::WaylandBackend());
    if (system == WindowSystem::Session && InWaylandSession()) {
        if (const host::Backend* const window = Opened(host::WaylandBackend())) return window;
    }
    return Opened(host::SdlBackend());
}

// The backend the options ask for, else a window, else the terminal when standard output is one;
// null when none opens.
const host::Backend* OpenBackend(const HostOptions& options) {
    if (options.headless) return Opened(host::HeadlessBackend());
    if (options.terminal) return Opened(host::TerminalBackend());
    if (const host::Backend* const window = OpenWindow(options.windowSystem)) return window;
    if (options.windowSystem != WindowSystem::Session) return nullptr;
    return isatty(STDOUT_FILENO) ? Opened(host::TerminalBackend()) : nullptr;
}

// The message for a window that does not open.
std::string CannotOpenWindow(const HostOptions& options) {
    if (options.terminal) return "cannot draw in the terminal (standard output is no terminal) - use --headless";
    switch (options.windowSystem) {
    case WindowSystem::Wayland: return "cannot open a window on Wayland (no compositor at $WAYLAND_DISPLAY?)";
    case WindowSystem::X11: return "cannot open a window on X11 (no display at $DISPLAY?)";
    case WindowSystem::Session: break;
    }
    return "cannot open a window (no display?) - use --terminal in a terminal, or --headless";
}

// What the end of the program's run means for the exit status: 2 for a bad script line met while
// playing, 1 for a script cut short from outside; empty when all went as asked.
std::optional<int> ReportScriptEnd() {
    const PlayedScript played = PlayedScriptOutcome();
    if (!played.refusal.empty()) {
        Complain(played.refusal);
        return kBadCommandLine;
    }
    if (played.unfinished && device::HostCloseCount() > 0) {
        Complain(played.line > 0 ? "the clock was closed before its script ended (at line " + std::to_string(played.line) + ")"
                                 : "the clock was closed before its script ended");
        return kCannotStart;
    }
    return std::nullopt;
}

// Opens the host side, runs the program's entry function and closes the host side again.
int RunProgram(const HostOptions& options, ScriptSource script, bool scripted) {
    // A stop while the host side opens (a window may already show) waits for our handlers, so that
    // it too ends the clock the regular way, with its skin choice saved.
    HoldStopSignals(true);
    // A start that meets the clock running on its device shows nothing of its own: it only asks that
    // copy to come to the front, so it needs no window or terminal.
    const bool secondCopy = device::LookForFirstCopy();
    const host::Backend* const opened = secondCopy ? Opened(host::HeadlessBackend()) : OpenBackend(options);
    if (!opened) {
        Complain(CannotOpenWindow(options));
        return kCannotStart;
    }
    if (const std::string shortfall = host::WaylandWidgetShortfall(); !shortfall.empty()) Complain(shortfall);
    // After the backend opened, so that no host library's own handlers replace ours.
    if (!CloseWindowOnStopSignals()) Complain("cannot catch SIGINT, SIGTERM and SIGHUP");
    HoldStopSignals(false);
    PlayScript(std::move(script), true);
    const HINSTANCE instance = reinterpret_cast<HINSTANCE>(std::uintptr_t{0x10000});
    wchar_t commandLine[] = L"";
    device::ForgetFailedWrites();
    const int result = WinMain(instance, nullptr, commandLine, SW_SHOW);
    host::CloseBackend();
    if (device::DisplayWasLost()) {
        Complain("the display went away");
        return kCannotStart;
    }
    if (const std::optional<int> status = ReportOtherCopy(scripted)) return *status;
    // What the program saved (its skin choice) is lost unless the user hears of it.
    if (const std::optional<device::FailedWrite> failed = device::FirstFailedWrite()) {
        Complain("cannot save " + failed->devicePath + " on the device: " + failed->why);
        return kCannotStart;
    }
    if (const std::optional<int> status = ReportScriptEnd()) return *status;
    return PlayedScriptOutcome().shotFailed ? kCannotStart : result;
}

}  // namespace

int RunDevice(int argc, char** argv, host::IconPainter icon) {
    // The run's one device, which every platform call of this thread reaches until the run ends.
    device::Device device;
    const device::DeviceScope current(device);
    const RunStatisticsWriter statistics;
    host::SetProgramIcon(icon);
    IgnoreBrokenPipes();
    UseUtf8Locale();
    const std::vector<std::string> arguments(argv + (argc > 0 ? 1 : 0), argv + argc);
    const ParsedOptions parsed = ParseHostOptions(arguments);
    switch (parsed.action) {
    case OptionsAction::ShowHelp: std::fputs(UsageText().c_str(), stdout); return 0;
    case OptionsAction::ShowVersion: std::fputs(VersionText().c_str(), stdout); return 0;
    case OptionsAction::Refuse: Complain(parsed.message); return kBadCommandLine;
    case OptionsAction::Run: break;
    }
    if (parsed.options.autostart) {
        const std::string problem = SetAutostart(*parsed.options.autostart, arguments);
        if (problem.empty()) return 0;
        Complain(problem);
        return kCannotStart;
    }
    std::optional<ScriptSource> script = LoadScript(parsed.options);
    if (!script) return kBadCommandLine;
    if (const std::optional<int> failure = SetUpDeviceFolder(parsed.options)) return *failure;
    if (parsed.options.close) return CloseRunningCopy();
    if (parsed.options.move) return MoveRunningCopy(*parsed.options.move);
    ApplySettings(parsed.options);
    const bool scripted = parsed.options.scriptFile || parsed.options.screenshotFile;
    return RunProgram(parsed.options, std::move(*script), scripted);
}

}  // namespace zubo::runtime
