#include "platform/runtime/device_template.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <memory>
#include <set>

#include "platform/files/replacement_file.h"
#include "platform/files/write_target.h"

namespace zubo::runtime {

namespace {

namespace fs = std::filesystem;

const fs::path kSkinsFolder = fs::path("My Documents") / "ZuboClock" / "skins";
constexpr const char* kOfferedList = ".offered";
// Present from the first file copied until the last is in place.
constexpr const char* kSetUpMark = ".zuboclock-setup";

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

bool CopyFileInto(const fs::path& from, const fs::path& to, const fs::path& device, Problem& problem) {
    const std::unique_ptr<std::FILE, FileCloser> in(std::fopen(from.c_str(), "rb"));
    if (!in) {
        problem.Note("cannot read", from, errno);
        return false;
    }
    const std::optional<std::string> target = device::WriteTargetWithin(device.string(), to.string());
    if (!target) {
        problem.Note("cannot write", to, errno);
        return false;
    }
    device::ReplacementFile out(*target, "wb");
    bool copied = out.Stream() != nullptr;
    char buffer[65536];
    for (std::size_t got = 0; copied && (got = std::fread(buffer, 1, sizeof buffer, in.get())) > 0;) {
        copied = std::fwrite(buffer, 1, got, out.Stream()) == got;
    }
    if (copied && std::ferror(in.get())) {
        problem.Note("cannot read", from, errno != 0 ? errno : EIO);
        return false;
    }
    if (!copied || !out.Commit(device::ReplacementFile::Placing::KeepExisting)) {
        problem.Note("cannot write", to, errno);
        return false;
    }
    return true;
}

// Copies from into to, file by file, leaving every entry that is already there as it is; false
// when a file could not be copied.
bool CopyMissing(const fs::path& from, const fs::path& to, const fs::path& device, Problem& problem) {
    std::error_code error;
    if (!device::MakeFoldersWithin(device.string(), to.string())) {
        problem.Note("cannot write", to, errno);
        return false;
    }
    bool complete = true;
    for (fs::recursive_directory_iterator it(from, error), end; !error && it != end; it.increment(error)) {
        const fs::path target = to / it->path().lexically_relative(from);
        if (it->is_directory(error)) {
            if (!device::MakeFoldersWithin(device.string(), target.string())) {
                problem.Note("cannot write", target, errno);
                complete = false;
                it.disable_recursion_pending();
            }
        } else if (!fs::exists(fs::symlink_status(target, error))) {
            complete = CopyFileInto(it->path(), target, device, problem) && complete;
        }
        error.clear();
    }
    if (error) problem.Note("cannot read", from, error.value());
    return complete && !error;
}

std::set<std::string> ReadOffered(const fs::path& list) {
    std::set<std::string> names;
    std::ifstream in(list);
    for (std::string name; std::getline(in, name);) {
        if (!name.empty()) names.insert(name);
    }
    return names;
}

bool WriteOffered(const fs::path& list, const std::set<std::string>& names, const fs::path& device, Problem& problem) {
    const std::optional<std::string> target = device::WriteTargetWithin(device.string(), list.string());
    std::unique_ptr<device::ReplacementFile> out;
    if (target) out = std::make_unique<device::ReplacementFile>(*target, "w");
    bool written = out && out->Stream();
    // Each name byte for byte: a list damaged by something else is kept as it was, never cut shorter.
    for (const std::string& name : names) {
        written = written && std::fwrite(name.data(), 1, name.size(), out->Stream()) == name.size() &&
                  std::fputc('\n', out->Stream()) != EOF;
    }
    if (!written || !out->Commit()) {
        problem.Note("cannot write", list, errno);
        return false;
    }
    return true;
}

// A list that cannot be kept (a link out of the device) would offer the same skins at every start.
bool ListCanBeKept(const fs::path& list, const fs::path& device, Problem& problem) {
    std::error_code error;
    if (!fs::exists(fs::symlink_status(list, error))) return true;
    if (device::WriteTargetWithin(device.string(), list.string())) return true;
    problem.Note("cannot write", list, errno);
    return false;
}

bool OfferNewSkins(const fs::path& device, const fs::path& templateFolder, Problem& problem) {
    const fs::path list = device / kSkinsFolder / kOfferedList;
    if (!ListCanBeKept(list, device, problem)) return false;
    std::set<std::string> offered = ReadOffered(list);
    std::error_code error;
    bool complete = true;
    bool changed = false;
    for (fs::directory_iterator it(templateFolder / kSkinsFolder, error), end; !error && it != end; it.increment(error)) {
        const std::string name = it->path().filename().string();
        if (!it->is_directory(error) || offered.count(name)) continue;
        if (!CopyMissing(it->path(), device / kSkinsFolder / name, device, problem)) {
            complete = false;
            continue;
        }
        offered.insert(name);
        changed = true;
    }
    if (!changed && fs::exists(fs::symlink_status(list, error))) return complete;
    if (!device::MakeFoldersWithin(device.string(), list.parent_path().string())) {
        problem.Note("cannot write", list, errno);
        return false;
    }
    return WriteOffered(list, offered, device, problem) && complete;
}

bool MarkSetUpUnfinished(const fs::path& device, Problem& problem) {
    const fs::path mark = device / kSetUpMark;
    const int descriptor = open(mark.c_str(), O_WRONLY | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0666);
    if (descriptor < 0) {
        problem.Note("cannot set up a device in", device, errno);
        return false;
    }
    close(descriptor);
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

std::string OfferTemplate(const fs::path& device, const fs::path& templateFolder, bool setUp) {
    Problem problem;
    std::error_code error;
    if (!fs::is_directory(templateFolder, error)) return problem.Line();
    if (setUp && !MarkSetUpUnfinished(device, problem)) return problem.Line();
    bool complete = !setUp || CopyMissing(templateFolder, device, device, problem);
    complete = OfferNewSkins(device, templateFolder, problem) && complete;
    if (setUp && complete) fs::remove(device / kSetUpMark, error);
    return problem.Line();
}

}  // namespace zubo::runtime
