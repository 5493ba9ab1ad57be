#include "platform/runtime/device_template.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <memory>
#include <set>
#include <sstream>

#include "platform/files/beneath.h"
#include "platform/files/replacement_file.h"

namespace zubo::runtime {

namespace {

namespace fs = std::filesystem;

const fs::path kSkinsFolder = fs::path("My Documents") / "ZuboClock" / "skins";
constexpr const char* kOfferedList = ".offered";
// Present from the first file copied until the last is in place.
constexpr const char* kSetUpMark = ".zuboclock-setup";
// Far more names than any template offers: a list beyond it is no list of ours.
constexpr std::size_t kLongestOfferedList = 1 << 20;

// The first thing that went wrong, as a line for the user.
class Problem {
public:
    void Note(const std::string& what, const fs::path& file, int error) {
        if (line_.empty()) line_ = what + " " + file.string() + ": " + std::strerror(error);
    }
    const std::string& Line() const { return line_; }

private:
    std::string line_;
};

struct FileCloser {
    void operator()(std::FILE* file) const { std::fclose(file); }
};

// The device's folders and files, every one reached below the device folder's descriptor.
struct Device {
    fs::path path;  // for messages
    device::UniqueFd root;

    bool Has(const fs::path& relative) const {
        struct stat entry {};
        return fstatat(root.get(), relative.c_str(), &entry, AT_SYMLINK_NOFOLLOW) == 0;
    }
    bool MakeFolders(const fs::path& relative, Problem& problem) const {
        if (device::MakeFoldersBeneath(root.get(), relative.string())) return true;
        problem.Note("cannot write", path / relative, errno);
        return false;
    }
};

bool CopyFileInto(const fs::path& from, const fs::path& to, const Device& device, Problem& problem) {
    const std::unique_ptr<std::FILE, FileCloser> in(std::fopen(from.c_str(), "rb"));
    if (!in) {
        problem.Note("cannot read", from, errno);
        return false;
    }
    device::ReplacementFile out(device.root.get(), to.string(), "wb", device::ReplacementFile::Placing::KeepExisting);
    bool copied = out.Stream() != nullptr;
    char buffer[65536];
    for (std::size_t got = 0; copied && (got = std::fread(buffer, 1, sizeof buffer, in.get())) > 0;) {
        copied = std::fwrite(buffer, 1, got, out.Stream()) == got;
    }
    if (copied && std::ferror(in.get())) {
        problem.Note("cannot read", from, errno != 0 ? errno : EIO);
        return false;
    }
    if (!copied || !out.Commit()) {
        problem.Note("cannot write", device.path / to, errno);
        return false;
    }
    return true;
}

// Copies from into the device's folder to, file by file, leaving every entry that is already there
// as it is; false when a file could not be copied.
bool CopyMissing(const fs::path& from, const fs::path& to, const Device& device, Problem& problem) {
    std::error_code error;
    if (!device.MakeFolders(to, problem)) return false;
    bool complete = true;
    for (fs::recursive_directory_iterator it(from, error), end; !error && it != end; it.increment(error)) {
        const fs::path target = (to / it->path().lexically_relative(from)).lexically_normal();
        if (it->is_directory(error)) {
            if (!device.MakeFolders(target, problem)) {
                complete = false;
                it.disable_recursion_pending();
            }
        } else if (!device.Has(target)) {
            complete = CopyFileInto(it->path(), target, device, problem) && complete;
        }
        error.clear();
    }
    if (error) problem.Note("cannot read", from, error.value());
    return complete && !error;
}

// The names the list holds; none where it is missing or no regular file (a FIFO never holds us up).
std::set<std::string> ReadOffered(const fs::path& list, const Device& device) {
    std::set<std::string> names;
    const device::UniqueFd file = device::OpenFileBeneath(device.root.get(), list.string(), O_RDONLY);
    if (!file) return names;
    std::string text;
    char buffer[4096];
    for (ssize_t got = 0; (got = read(file.get(), buffer, sizeof buffer)) > 0 && text.size() < kLongestOfferedList;) {
        text.append(buffer, static_cast<std::size_t>(got));
    }
    std::istringstream lines(text);
    for (std::string name; std::getline(lines, name);) {
        if (!name.empty()) names.insert(name);
    }
    return names;
}

bool WriteOffered(const fs::path& list, const std::set<std::string>& names, const Device& device, Problem& problem) {
    device::ReplacementFile out(device.root.get(), list.string(), "w");
    bool written = out.Stream() != nullptr;
    // Each name byte for byte: a list damaged by something else is kept as it was, never cut shorter.
    for (const std::string& name : names) {
        written = written && std::fwrite(name.data(), 1, name.size(), out.Stream()) == name.size() &&
                  std::fputc('\n', out.Stream()) != EOF;
    }
    if (!written || !out.Commit()) {
        problem.Note("cannot write", device.path / list, errno);
        return false;
    }
    return true;
}

// A list that cannot be kept (a link out of the device) would offer the same skins at every start.
bool ListCanBeKept(const fs::path& list, const Device& device, Problem& problem) {
    if (!device.Has(list)) return true;
    if (device::LocateBeneath(device.root.get(), list.string())) return true;
    problem.Note("cannot write", device.path / list, errno);
    return false;
}

bool OfferNewSkins(const Device& device, const fs::path& templateFolder, Problem& problem) {
    const fs::path list = kSkinsFolder / kOfferedList;
    if (!ListCanBeKept(list, device, problem)) return false;
    std::set<std::string> offered = ReadOffered(list, device);
    std::error_code error;
    bool complete = true;
    bool changed = false;
    for (fs::directory_iterator it(templateFolder / kSkinsFolder, error), end; !error && it != end; it.increment(error)) {
        const std::string name = it->path().filename().string();
        if (!it->is_directory(error) || offered.count(name)) continue;
        if (!CopyMissing(it->path(), kSkinsFolder / name, device, problem)) {
            complete = false;
            continue;
        }
        offered.insert(name);
        changed = true;
    }
    if (!changed && device.Has(list)) return complete;
    if (!device.MakeFolders(list.parent_path(), problem)) return false;
    return WriteOffered(list, offered, device, problem) && complete;
}

// The mark is a plain file of the device folder; anything else in its place (a FIFO) is refused
// without waiting.
bool MarkSetUpUnfinished(const Device& device, Problem& problem) {
    if (!device::OpenRegularFileAt(device.root.get(), kSetUpMark, O_WRONLY | O_CREAT)) {
        problem.Note("cannot set up a device in", device.path, errno);
        return false;
    }
    return true;
}

}  // namespace

bool SetUpUnfinished(const fs::path& device) {
    std::error_code error;
    return fs::exists(fs::symlink_status(device / kSetUpMark, error));
}

bool MadeFromTemplate(const fs::path& device) {
    std::error_code error;
    return fs::exists(fs::symlink_status(device / kSkinsFolder / kOfferedList, error));
}

std::string OfferTemplate(const fs::path& folder, const fs::path& templateFolder, bool setUp) {
    Problem problem;
    std::error_code error;
    if (!fs::is_directory(templateFolder, error)) return problem.Line();
    const Device device{folder, device::OpenHostFolder(folder.string())};
    if (!device.root) {
        problem.Note("cannot set up a device in", folder, errno);
        return problem.Line();
    }
    if (setUp && !MarkSetUpUnfinished(device, problem)) return problem.Line();
    bool complete = !setUp || CopyMissing(templateFolder, ".", device, problem);
    complete = OfferNewSkins(device, templateFolder, problem) && complete;
    if (setUp && complete) unlinkat(device.root.get(), kSetUpMark, 0);
    return problem.Line();
}

}  // namespace zubo::runtime
