/*
 * Writes or removes the desktop entry that starts the program at login. To switch it on,
 * SetAutostart filters the command line, fits each remaining argument to an Exec line, joins them
 * behind the program's path and writes the text through a replacement file. Quoting has two
 * layers, first the Exec line's and then the string value's, and they must stay in that order.
 */
#include "platform/runtime/autostart_entry.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string_view>

#include "platform/files/replacement_file.h"

namespace zubo::runtime {

namespace {

namespace fs = std::filesystem;

constexpr std::string_view kReserved = " \t\n\"'\\><~|&;$*?#()`";

// The program as the entry names it: the running file's own path, so that the entry starts this
// build even where another one is on PATH.
std::string ProgramPath() {
    std::error_code error;
    const fs::path self = fs::read_symlink("/proc/self/exe", error);
    // Without a readable link only the bare name is left, which has to be found on PATH at login.
    return error ? std::string("zuboclock") : self.string();
}

// Makes the folder and the missing ones above it.
bool MakeFolders(const fs::path& folder) {
    std::error_code error;
    fs::create_directories(folder, error);
    // The folder's presence decides, not the result of create_directories, which is also false
    // when the folder was already there.
    return fs::is_directory(folder, error);
}

}  // namespace

std::optional<fs::path> AutostartFile() {
    const char* configHome = std::getenv("XDG_CONFIG_HOME");
    // A relative or empty value is passed over and HOME is tried instead.
    if (configHome && configHome[0] == '/') return fs::path(configHome) / "autostart" / "zuboclock.desktop";
    const char* home = std::getenv("HOME");
    if (home && home[0] == '/') return fs::path(home) / ".config" / "autostart" / "zuboclock.desktop";
    return std::nullopt;
}

// An argument a"b first becomes "a\"b" and then, with its backslash doubled for the string value,
// "a\\"b". A percent sign is not reserved, so 50% stays unquoted and becomes 50%%.
std::string ExecArgument(const std::string& argument) {
    std::string quoted;
    // An empty argument needs the quotes too, or it would vanish between two spaces of the Exec
    // line.
    const bool plain = !argument.empty() && argument.find_first_of(kReserved) == std::string::npos;
    if (!plain) quoted.push_back('"');
    for (const char c : argument) {
        if (!plain && (c == '"' || c == '`' || c == '$' || c == '\\')) quoted.push_back('\\');
        // A field code starts with %: a literal one is doubled.
        if (c == '%') quoted.push_back('%');
        quoted.push_back(c);
    }
    if (!plain) quoted.push_back('"');
    // The value of a string key escapes backslashes and the characters a line cannot hold.
    std::string value;
    for (const char c : quoted) {
        switch (c) {
        case '\\': value += "\\\\"; break;
        case '\n': value += "\\n"; break;
        case '\t': value += "\\t"; break;
        case '\r': value += "\\r"; break;
        default: value.push_back(c);
        }
    }
    return value;
}

std::string AutostartEntry(const std::string& program, const std::vector<std::string>& arguments) {
    std::string exec = ExecArgument(program);
    for (const std::string& argument : arguments) exec += " " + ExecArgument(argument);
    return "[Desktop Entry]\n"
           "Type=Application\n"
           "Name=Zubo Clock\n"
           "Comment=An analogue clock of a 240 x 320 handheld\n"
           "Exec=" + exec + "\n"
           "Icon=zuboclock\n"
           "Terminal=false\n"
           "X-GNOME-Autostart-enabled=true\n";
}

std::vector<std::string> ArgumentsToAutostart(const std::vector<std::string>& arguments) {
    std::vector<std::string> kept;
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        const std::string& argument = arguments[i];
        if (argument == "--autostart") {
            // Skips the option's value, on or off, which would otherwise be kept as a stray
            // argument that the parser refuses at login.
            ++i;
        } else if (argument.starts_with("--autostart=")) {
        } else if (argument == "--device" && i + 1 < arguments.size()) {
            kept.push_back(argument);
            // Resolved against the current folder: from /home/u, "a/../dev" becomes /home/u/dev.
            // The normalising works on the text alone and does not look up links.
            kept.push_back(fs::absolute(arguments[++i]).lexically_normal().string());
        } else if (argument.starts_with("--device=")) {
            kept.push_back("--device=" + fs::absolute(argument.substr(9)).lexically_normal().string());
        } else {
            kept.push_back(argument);
        }
    }
    return kept;
}

std::string SetAutostart(bool on, const std::vector<std::string>& arguments) {
    const std::optional<fs::path> file = AutostartFile();
    if (!file) return "cannot find the autostart folder: neither XDG_CONFIG_HOME nor HOME is an absolute path";
    if (!on) {
        // An entry that is already gone counts as removed, so switching off twice succeeds.
        if (unlink(file->c_str()) != 0 && errno != ENOENT) {
            return "cannot remove " + file->string() + ": " + std::strerror(errno);
        }
        return {};
    }
    if (!MakeFolders(file->parent_path())) return "cannot make the folder " + file->parent_path().string();
    const std::string text = AutostartEntry(ProgramPath(), ArgumentsToAutostart(arguments));
    device::ReplacementFile replacement(file->string(), "w");
    if (replacement.Stream() &&
        std::fwrite(text.data(), 1, text.size(), replacement.Stream()) != text.size()) {
        replacement.Fail(errno);
    }
    // A stream that never opened skips the write above and is reported here.
    if (!replacement.Stream() || !replacement.Commit()) return "cannot write " + file->string() + ": " + replacement.Why();
    return {};
}

}  // namespace zubo::runtime
