#include "platform/files/replacement_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <filesystem>

#include "platform/files/write_target.h"

namespace zubo::device {

namespace {

// Room for the temporary name's additions within the host's 255-byte names.
constexpr std::size_t kLongestKeptName = 200;
constexpr int kNameTries = 100;

// Hidden, and unique to this process: a kill can leave one behind, never one another copy uses.
std::string TemporaryNameFor(const std::string& target) {
    static std::atomic<unsigned> counter{0};
    const std::filesystem::path path(target);
    const std::string name = path.filename().string().substr(0, kLongestKeptName);
    const std::string suffix = ".new-" + std::to_string(getpid()) + "-" + std::to_string(counter++);
    return (path.parent_path() / ("." + name + suffix)).string();
}

// Puts from at to, refusing to replace what is there; EEXIST when something is.
int PlaceWithoutReplacing(const std::string& from, const std::string& to) {
    if (renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0) return 0;
    if (errno != EINVAL) return errno;
    // A file system without that kind of rename still refuses a second name for an existing one.
    if (link(from.c_str(), to.c_str()) != 0) return errno;
    unlink(from.c_str());
    return 0;
}

}  // namespace

ReplacementFile::ReplacementFile(const std::string& hostPath, const char* mode) {
    const std::optional<std::string> target = WriteTargetWithin("/", hostPath);
    if (!target) return;
    target_ = *target;
    if (access(target_.c_str(), F_OK) == 0 && faccessat(AT_FDCWD, target_.c_str(), W_OK, AT_EACCESS) != 0) return;
    if (OpenTemporary(mode)) return;
    const int refusal = errno;
    // A folder that takes no new entry around a file the user may write: rewrite the file itself.
    if ((refusal == EACCES || refusal == EPERM) && access(target_.c_str(), F_OK) == 0) {
        stream_ = std::fopen(target_.c_str(), mode);
        inPlace_ = stream_ != nullptr;
        if (stream_) return;
    }
    errno = refusal;
}

ReplacementFile::~ReplacementFile() {
    const int kept = errno;
    Discard();
    errno = kept;
}

void ReplacementFile::Fail(int error) {
    if (failure_ == 0) failure_ = error != 0 ? error : EIO;
}

bool ReplacementFile::Commit(Placing placing) {
    if (!stream_) {
        errno = EBADF;
        return false;
    }
    if (std::fflush(stream_) != 0 || std::ferror(stream_)) Fail(errno);
    if (failure_ == 0 && fsync(fileno(stream_)) != 0) Fail(errno);
    if (std::fclose(stream_) != 0) Fail(errno);
    stream_ = nullptr;
    if (failure_ == 0 && !inPlace_) {
        const int placed = placing == Placing::Replace ? (rename(temporary_.c_str(), target_.c_str()) == 0 ? 0 : errno)
                                                       : PlaceWithoutReplacing(temporary_, target_);
        if (placed == 0) temporary_.clear();
        if (placed != 0 && placed != EEXIST) Fail(placed);
    }
    Discard();
    if (failure_ == 0) return true;
    errno = failure_;
    return false;
}

// Created like fopen creates (0666 less the umask); a new version of an existing file keeps its
// permissions and, where the host lets it, its owner.
bool ReplacementFile::OpenTemporary(const char* mode) {
    int descriptor = -1;
    for (int attempt = 0; descriptor < 0 && attempt < kNameTries; ++attempt) {
        temporary_ = TemporaryNameFor(target_);
        descriptor = open(temporary_.c_str(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, 0666);
        if (descriptor < 0 && errno != EEXIST) break;
    }
    if (descriptor < 0) {
        temporary_.clear();
        return false;
    }
    struct stat old {};
    if (stat(target_.c_str(), &old) == 0) {
        fchmod(descriptor, old.st_mode & 07777);
        // Where the host refuses, the new version belongs to its writer, as a new file would.
        if ((old.st_uid != geteuid() || old.st_gid != getegid()) && fchown(descriptor, old.st_uid, old.st_gid) != 0) errno = 0;
    }
    stream_ = fdopen(descriptor, mode);
    if (stream_) return true;
    const int refusal = errno;
    close(descriptor);
    unlink(temporary_.c_str());
    temporary_.clear();
    errno = refusal;
    return false;
}

void ReplacementFile::Discard() {
    if (stream_) std::fclose(stream_);
    stream_ = nullptr;
    if (!temporary_.empty()) unlink(temporary_.c_str());
    temporary_.clear();
}

}  // namespace zubo::device
