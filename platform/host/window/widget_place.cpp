/*
 * Keeps a widget's window position in a small text file per device and reads it back. The device
 * key is hashed into the file name and also written inside, so a load can refuse a file that
 * belongs to another key with the same hash. Saving makes the folders, writes a replacement and
 * commits it; loading takes only a regular file whose position parses and lies in range. The plain
 * load and save go through the ones with a monitor, dropping the name or leaving it empty.
 */
#include "platform/host/window/widget_place.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <sstream>

#include "platform/files/replacement_file.h"
#include "platform/files/unique_fd.h"

namespace zubo::host {

namespace {

namespace fs = std::filesystem;

// Places beyond this are no screen's.
constexpr long kFarthest = 1000000;

// The user's configuration folder; a relative $XDG_CONFIG_HOME is ignored, as the XDG rules ask.
std::optional<fs::path> UserConfigFolder() {
    const char* configHome = std::getenv("XDG_CONFIG_HOME");
    if (configHome && configHome[0] == '/') return fs::path(configHome);
    // A relative HOME is passed over too, as the file's place would then depend on the working
    // directory.
    const char* home = std::getenv("HOME");
    if (home && home[0] == '/') return fs::path(home) / ".config";
    return std::nullopt;
}

// FNV-1a: a file name that stays the same for a folder on every build and machine.
std::uint64_t NameHash(const std::string& text) {
    // Changing either constant would give the keys new file names, and the places saved so far
    // would no longer be found.
    std::uint64_t hash = 0xcbf29ce484222325ULL;
    for (const char c : text) {
        // Taken as unsigned, since a negative char would spread its sign into the upper bits and
        // the hash would differ between platforms.
        hash ^= static_cast<unsigned char>(c);
        hash *= 0x100000001b3ULL;
    }
    return hash;
}

std::string PlaceText(const std::string& deviceKey, const KeptPlace& kept) {
    // Without a monitor the third line is left out, and the text is just the numbers and the key.
    const std::string monitor = kept.monitor.empty() ? "" : kept.monitor + "\n";
    return std::to_string(kept.place.x) + " " + std::to_string(kept.place.y) + "\n" + deviceKey + "\n" + monitor;
}

// Makes the folder and the ones above it that are missing, readable by the user alone.
bool MakeFolders(const fs::path& folder) {
    std::error_code error;
    if (fs::is_directory(folder, error)) return true;
    // Parents are made first, by recursion, which ends at a folder that exists or at a path with
    // no parent but itself.
    if (!folder.has_parent_path() || folder.parent_path() == folder || !MakeFolders(folder.parent_path())) return false;
    // mkdir also fails when another process made the folder in the meantime, which the second
    // check counts as success.
    return mkdir(folder.c_str(), 0700) == 0 || fs::is_directory(folder, error);
}

}  // namespace

std::optional<fs::path> WidgetPlaceFile(const std::string& deviceKey) {
    const std::optional<fs::path> config = UserConfigFolder();
    if (!config) return std::nullopt;
    // The prefix takes 13 characters, the hash 16 and the terminator one: 30 of the 32.
    char name[32];
    std::snprintf(name, sizeof name, "widget-place-%016llx", static_cast<unsigned long long>(NameHash(deviceKey)));
    return *config / "zuboclock" / name;
}

std::optional<WindowPlace> LoadWidgetPlace(const fs::path& file, const std::string& deviceKey) {
    const std::optional<KeptPlace> kept = LoadKeptPlace(file, deviceKey);
    return kept ? std::optional<WindowPlace>(kept->place) : std::nullopt;
}

bool SaveWidgetPlace(const fs::path& file, const std::string& deviceKey, WindowPlace place) {
    return SaveKeptPlace(file, deviceKey, {place, {}});
}

std::optional<KeptPlace> LoadKeptPlace(const fs::path& file, const std::string& deviceKey) {
    // Never waits on it: a FIFO in its place is no place of ours.
    const device::UniqueFd opened(open(file.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC));
    struct stat status {};
    // The open descriptor is examined, not the path, so the file checked is the very one read
    // below.
    if (!opened || fstat(opened.get(), &status) != 0 || !S_ISREG(status.st_mode)) return std::nullopt;
    char text[256];
    const ssize_t got = read(opened.get(), text, sizeof text);
    // A failed read gives -1, taken here as no text, so the first getline fails and no place is
    // returned.
    std::istringstream in(std::string(text, static_cast<std::size_t>(std::max<ssize_t>(got, 0))));
    std::string position;
    std::string folder;
    std::string monitor;
    if (!std::getline(in, position) || !std::getline(in, folder) || folder != deviceKey) return std::nullopt;
    // Not checked, because a place saved without a monitor has no such line; the name then stays
    // empty.
    std::getline(in, monitor);
    std::istringstream numbers(position);
    long x = 0;
    long y = 0;
    // Only white space may follow the two numbers: "10 20" passes, "10 20 x" does not.
    if (!(numbers >> x >> y) || !(numbers >> std::ws).eof()) return std::nullopt;
    // The range is checked while the values are still long, so the casts to int below lose
    // nothing.
    if (x < -kFarthest || x > kFarthest || y < -kFarthest || y > kFarthest) return std::nullopt;
    return KeptPlace{{static_cast<int>(x), static_cast<int>(y)}, monitor};
}

bool SaveKeptPlace(const fs::path& file, const std::string& deviceKey, const KeptPlace& kept) {
    if (!MakeFolders(file.parent_path())) return false;
    device::ReplacementFile replacement(file.string(), "w");
    if (!replacement.Stream()) return false;
    const std::string text = PlaceText(deviceKey, kept);
    if (std::fwrite(text.data(), 1, text.size(), replacement.Stream()) != text.size()) replacement.Fail(errno);
    return replacement.Commit();
}

bool IsOnAScreen(WindowPlace place, int width, int height, const std::vector<WindowRect>& screens) {
    const long middleX = static_cast<long>(place.x) + width / 2;
    const long middleY = static_cast<long>(place.y) + height / 2;
    for (const WindowRect& screen : screens) {
        // Right and bottom edges are exclusive, so a middle on the border of two adjoining screens
        // belongs to one of them. A window 100 wide at x 1900 has its middle at 1950, off a screen
        // that spans 0 to 1920.
        if (middleX >= screen.x && middleX < static_cast<long>(screen.x) + screen.width && middleY >= screen.y &&
            middleY < static_cast<long>(screen.y) + screen.height) {
            return true;
        }
    }
    return false;
}

}  // namespace zubo::host
