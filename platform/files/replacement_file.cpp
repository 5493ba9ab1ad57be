#include "platform/files/replacement_file.h"

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <vector>

#include "platform/files/beneath.h"

namespace zubo::device {

namespace {

// Room for the temporary name's additions within the host's 255-byte names.
constexpr std::size_t kLongestKeptName = 200;
constexpr int kNameTries = 100;

// Hidden, and unique to this process: a kill can leave one behind, never one another copy uses.
std::string TemporaryNameFor(const std::string& name) {
    static std::atomic<unsigned> counter{0};
    return "." + name.substr(0, kLongestKeptName) + ".new-" + std::to_string(getpid()) + "-" + std::to_string(counter++);
}

// Puts from at to in the folder, refusing to replace what is there; EEXIST when something is.
int PlaceWithoutReplacing(int folder, const std::string& from, const std::string& to) {
    if (renameat2(folder, from.c_str(), folder, to.c_str(), RENAME_NOREPLACE) == 0) return 0;
    if (errno != EINVAL) return errno;
    // A file system without that kind of rename still refuses a second name for an existing one.
    if (linkat(folder, from.c_str(), folder, to.c_str(), 0) != 0) return errno;
    unlinkat(folder, from.c_str(), 0);
    return 0;
}

// Puts from at to only while to is still the file that this process put there (ours); EEXIST when
// another has taken its place.
int ReplaceOwn(int folder, const std::string& from, const std::string& to, ino_t ours) {
    if (renameat2(folder, from.c_str(), folder, to.c_str(), RENAME_EXCHANGE) != 0) {
        if (errno == ENOENT) return PlaceWithoutReplacing(folder, from, to);
        return errno;
    }
    struct stat swapped {};
    if (fstatat(folder, from.c_str(), &swapped, AT_SYMLINK_NOFOLLOW) == 0 && swapped.st_ino == ours) {
        unlinkat(folder, from.c_str(), 0);
        return 0;
    }
    renameat2(folder, from.c_str(), folder, to.c_str(), RENAME_EXCHANGE);
    return EEXIST;
}

bool SyncFolder(int folder) {
    const UniqueFd readable(openat(folder, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    return readable && fsync(readable.get()) == 0;
}

// Copies every byte of from into to, from the start.
bool CopyContent(int from, int to) {
    char buffer[65536];
    off_t offset = 0;
    for (;;) {
        const ssize_t got = pread(from, buffer, sizeof buffer, offset);
        if (got < 0 && errno == EINTR) continue;
        if (got < 0) return false;
        if (got == 0) return true;
        if (write(to, buffer, static_cast<std::size_t>(got)) != got) {
            if (errno == 0) errno = ENOSPC;
            return false;
        }
        offset += got;
    }
}

std::string WithoutExclusive(const char* mode) {
    std::string plain(mode);
    std::erase(plain, 'x');
    return plain;
}

}  // namespace

ReplacementFile::ReplacementFile(int root, std::string_view relative, const char* mode, Placing placing)
    : placing_(placing) {
    Open(root, relative, mode);
}

ReplacementFile::ReplacementFile(const std::string& hostPath, const char* mode, Placing placing) : placing_(placing) {
    const std::string absolute = std::filesystem::absolute(hostPath).string();
    const UniqueFd top = OpenHostFolder("/");
    Open(top.get(), std::string_view(absolute).substr(1), mode);
}

void ReplacementFile::Open(int root, std::string_view relative, const char* mode) {
    std::optional<PlaceBeneath> place = LocateBeneath(root, relative);
    if (!place) {
        failure_ = errno;
        return;
    }
    folder_ = std::move(place->folder);
    name_ = std::move(place->name);
    struct stat old {};
    const bool exists = fstatat(folder_.get(), name_.c_str(), &old, AT_SYMLINK_NOFOLLOW) == 0;
    int refusal = 0;
    if (exists && S_ISDIR(old.st_mode)) refusal = EISDIR;
    else if (exists && placing_ == Placing::Exclusive) refusal = EEXIST;
    else if (exists && faccessat(folder_.get(), name_.c_str(), W_OK, AT_EACCESS) != 0) refusal = errno;
    if (refusal == 0 && OpenTemporary(mode)) return;
    if (refusal == 0) refusal = errno;
    // A folder that takes no new entry around a file the user may write: rewrite the file itself.
    if (exists && (refusal == EACCES || refusal == EPERM) && OpenInPlace(mode)) return;
    failure_ = refusal;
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

bool ReplacementFile::Publish() {
    if (!stream_) {
        errno = EBADF;
        return false;
    }
    if (std::fflush(stream_) != 0 || std::ferror(stream_)) Fail(errno);
    if (failure_ != 0) return Failed();
    if (inPlace_) return WriteInPlace() || Failed();
    // A copy of what was written so far goes in place; the stream goes on with the temporary file.
    UniqueFd copy;
    const std::optional<std::string> name = MakeTemporary(copy);
    if (!name) {
        Fail(errno);
        return Failed();
    }
    const bool copied = CopyContent(fileno(stream_), copy.get()) && fsync(copy.get()) == 0;
    if (!copied) Fail(errno);
    if (!copied || !PutInPlace(*name)) {
        unlinkat(folder_.get(), name->c_str(), 0);
        return Failed();
    }
    return true;
}

bool ReplacementFile::Commit() {
    if (!stream_) {
        errno = failure_ != 0 ? failure_ : EBADF;
        return false;
    }
    if (std::fflush(stream_) != 0 || std::ferror(stream_)) Fail(errno);
    if (failure_ == 0 && inPlace_) WriteInPlace();
    if (failure_ == 0 && !inPlace_ && fsync(fileno(stream_)) != 0) Fail(errno);
    if (std::fclose(stream_) != 0) Fail(errno);
    stream_ = nullptr;
    if (failure_ == 0 && !inPlace_ && PutInPlace(temporary_)) temporary_.clear();
    Discard();
    if (failure_ == 0) return true;
    errno = failure_;
    return false;
}

std::string ReplacementFile::Why() const {
    if (!reason_.empty()) return reason_;
    return std::strerror(failure_ != 0 ? failure_ : EIO);
}

// Created like fopen creates (0666 less the umask); a new version of an existing file keeps its
// permissions and, where the host lets it, its owner.
bool ReplacementFile::OpenTemporary(const char* mode) {
    UniqueFd file;
    std::optional<std::string> name = MakeTemporary(file);
    if (!name) return false;
    temporary_ = std::move(*name);
    stream_ = fdopen(file.get(), WithoutExclusive(mode).c_str());
    if (stream_) {
        file.release();
        return true;
    }
    const int refusal = errno;
    unlinkat(folder_.get(), temporary_.c_str(), 0);
    temporary_.clear();
    errno = refusal;
    return false;
}

std::optional<std::string> ReplacementFile::MakeTemporary(UniqueFd& file) const {
    std::string name;
    for (int attempt = 0; !file && attempt < kNameTries; ++attempt) {
        name = TemporaryNameFor(name_);
        file = UniqueFd(openat(folder_.get(), name.c_str(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, 0666));
        if (!file && errno != EEXIST) return std::nullopt;
    }
    if (!file) return std::nullopt;
    struct stat old {};
    if (fstatat(folder_.get(), name_.c_str(), &old, AT_SYMLINK_NOFOLLOW) == 0 && S_ISREG(old.st_mode)) {
        fchmod(file.get(), old.st_mode & 07777);
        // Where the host refuses, the new version belongs to its writer, as a new file would.
        if ((old.st_uid != geteuid() || old.st_gid != getegid()) && fchown(file.get(), old.st_uid, old.st_gid) != 0) errno = 0;
    }
    return name;
}

// The new version gathers in memory, so that the file itself is touched only once it is complete.
bool ReplacementFile::OpenInPlace(const char* mode) {
    UniqueFd target = OpenRegularFileAt(folder_.get(), name_, O_WRONLY);
    UniqueFd memory(memfd_create("zuboclock-new-version", MFD_CLOEXEC));
    if (!target || !memory) return false;
    stream_ = fdopen(memory.get(), WithoutExclusive(mode).c_str());
    if (!stream_) return false;
    memory.release();
    inPlace_ = std::move(target);
    return true;
}

bool ReplacementFile::PutInPlace(const std::string& temporary) {
    int placed = 0;
    switch (placing_) {
    case Placing::Replace:
        placed = renameat(folder_.get(), temporary.c_str(), folder_.get(), name_.c_str()) == 0 ? 0 : errno;
        break;
    case Placing::KeepExisting:
        placed = PlaceWithoutReplacing(folder_.get(), temporary, name_);
        if (placed == EEXIST) placed = 0;
        break;
    case Placing::Exclusive: {
        UniqueFd mine(openat(folder_.get(), temporary.c_str(), O_PATH | O_NOFOLLOW | O_CLOEXEC));
        struct stat own {};
        if (!mine || (published_ && fstat(published_.get(), &own) != 0)) {
            placed = errno;
            break;
        }
        placed = published_ ? ReplaceOwn(folder_.get(), temporary, name_, own.st_ino)
                            : PlaceWithoutReplacing(folder_.get(), temporary, name_);
        if (placed == 0) published_ = std::move(mine);
        break;
    }
    }
    if (placed != 0) {
        Fail(placed);
        return false;
    }
    // A power cut after this cannot take the completed file back.
    if (!SyncFolder(folder_.get())) Fail(errno);
    return failure_ == 0;
}

// One write of the whole new version over the old one, then its length: a kill leaves the old
// content or the new. Space is taken first, so a full disk fails before the file is touched, and
// a version shorter than the old is refused, since a kill before the truncation would leave the
// old one's tail behind it.
bool ReplacementFile::WriteInPlace() {
    const int memory = fileno(stream_);
    struct stat made {};
    struct stat old {};
    if (fstat(memory, &made) != 0 || fstat(inPlace_.get(), &old) != 0) {
        Fail(errno);
        return false;
    }
    if (made.st_size < old.st_size) {
        Fail(EPERM);
        reason_ = "the folder takes no new file, and a shorter version written over the file itself could be cut";
        return false;
    }
    std::vector<char> bytes(static_cast<std::size_t>(made.st_size));
    if (pread(memory, bytes.data(), bytes.size(), 0) != made.st_size) {
        Fail(errno);
        return false;
    }
    if (!bytes.empty() && fallocate(inPlace_.get(), FALLOC_FL_KEEP_SIZE, 0, made.st_size) != 0 && errno != EOPNOTSUPP) {
        Fail(errno);
        return false;
    }
    if (pwrite(inPlace_.get(), bytes.data(), bytes.size(), 0) != made.st_size ||
        ftruncate(inPlace_.get(), made.st_size) != 0 || fsync(inPlace_.get()) != 0) {
        Fail(errno);
        return false;
    }
    return true;
}

bool ReplacementFile::Failed() {
    errno = failure_ != 0 ? failure_ : EIO;
    return false;
}

void ReplacementFile::Discard() {
    if (stream_) std::fclose(stream_);
    stream_ = nullptr;
    if (!temporary_.empty()) unlinkat(folder_.get(), temporary_.c_str(), 0);
    temporary_.clear();
}

}  // namespace zubo::device
