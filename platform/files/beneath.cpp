#include "platform/files/beneath.h"

#include <fcntl.h>
#include <linux/magic.h>
#include <linux/openat2.h>
#include <sys/stat.h>
#include <sys/statfs.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <vector>

namespace zubo::device {

namespace {

// As many links as the host's own path resolution follows before it gives up.
constexpr int kMostLinks = 40;
constexpr int kFolderFlags = O_PATH | O_DIRECTORY | O_CLOEXEC;

struct Identity {
    dev_t device = 0;
    ino_t inode = 0;
    bool operator==(const Identity&) const = default;
};

std::optional<Identity> IdentityOf(int fd) {
    struct stat status {};
    if (fstat(fd, &status) != 0) return std::nullopt;
    return Identity{status.st_dev, status.st_ino};
}

UniqueFd Duplicate(int fd) { return UniqueFd(fcntl(fd, F_DUPFD_CLOEXEC, 0)); }

std::optional<std::string> LinkText(int folder, const char* name) {
    std::string text(PATH_MAX, '\0');
    const ssize_t length = readlinkat(folder, name, text.data(), text.size());
    if (length < 0) return std::nullopt;
    text.resize(static_cast<std::size_t>(length));
    return text;
}

// A link of /proc (a descriptor's "magic" link) is never followed, as RESOLVE_NO_MAGICLINKS asks.
bool OnProc(int fd) {
    struct statfs system {};
    return fstatfs(fd, &system) == 0 && system.f_type == PROC_SUPER_MAGIC;
}

long OpenAt2(int root, const char* path, int flags, mode_t mode) {
    open_how how{};
    how.flags = static_cast<unsigned long long>(flags);
    how.mode = (flags & O_CREAT) ? mode : 0;
    how.resolve = RESOLVE_BENEATH | RESOLVE_NO_MAGICLINKS;
    for (;;) {
        const long fd = syscall(SYS_openat2, root, path, &how, sizeof how);
        if (fd >= 0 || errno != EAGAIN) return fd;  // EAGAIN: a rename raced the lookup
    }
}

// The folder part and the last name of a path ("" and the path for a single name).
std::pair<std::string_view, std::string_view> SplitLast(std::string_view path) {
    const std::size_t slash = path.find_last_of('/');
    if (slash == std::string_view::npos) return {std::string_view(), path};
    return {path.substr(0, slash + 1), path.substr(slash + 1)};
}

bool NamesAFolder(std::string_view last) { return last.empty() || last == "." || last == ".."; }

// Our own resolution: a stack of open folders from root (or, for an absolute link, from the host's
// "/" until the walk reaches root again). ".." pops the stack, so it is the folder the walk came
// through, and no name is ever looked up twice.
class Walk {
public:
    explicit Walk(int root) : rootIdentity_(IdentityOf(root)) { stack_.push_back(Duplicate(root)); }

    // Enters every folder of path from the folder reached so far, following links.
    bool Follow(std::string_view path) {
        if (!rootIdentity_ || !stack_.back()) return Fail(EBADF);
        if (!path.empty() && path.front() == '/') {
            stack_.clear();
            stack_.push_back(UniqueFd(open("/", kFolderFlags)));
            outside_ = IdentityOf(stack_.back().get()) != rootIdentity_;
        }
        while (!path.empty()) {
            const std::size_t slash = path.find('/');
            const std::string_view name = path.substr(0, slash);
            path = slash == std::string_view::npos ? std::string_view() : path.substr(slash + 1);
            if (!name.empty() && !Step(std::string(name))) return false;
        }
        return true;
    }

    // Takes one more link; false, errno ELOOP, past the host's limit.
    bool CountLink() { return ++links_ <= kMostLinks || Fail(ELOOP); }
    int Folder() const { return stack_.back().get(); }
    bool Inside() const { return !outside_; }

private:
    static bool Fail(int error) {
        errno = error;
        return false;
    }

    bool Step(const std::string& name) {
        if (name == ".") return true;
        if (name == "..") return StepUp();
        UniqueFd entry(openat(Folder(), name.c_str(), O_PATH | O_NOFOLLOW | O_CLOEXEC));
        struct stat status {};
        if (!entry || fstat(entry.get(), &status) != 0) return false;
        if (S_ISLNK(status.st_mode)) {
            if (!CountLink() || OnProc(entry.get())) return Fail(ELOOP);
            const std::optional<std::string> text = LinkText(entry.get(), "");
            return text && Follow(*text);
        }
        if (!S_ISDIR(status.st_mode)) return Fail(ENOTDIR);
        if (outside_ && IdentityOf(entry.get()) == rootIdentity_) {
            stack_.clear();
            outside_ = false;
        }
        stack_.push_back(std::move(entry));
        return true;
    }

    // Above root only where root is the host's "/", whose ".." is itself.
    bool StepUp() {
        if (stack_.size() > 1) {
            stack_.pop_back();
            return true;
        }
        if (outside_) return true;
        const UniqueFd parent(openat(Folder(), "..", kFolderFlags));
        return (parent && IdentityOf(parent.get()) == rootIdentity_) || Fail(EXDEV);
    }

    std::optional<Identity> rootIdentity_;
    std::vector<UniqueFd> stack_;
    bool outside_ = false;
    int links_ = 0;
};

std::optional<PlaceBeneath> WalkToPlace(int root, std::string_view relative) {
    Walk walk(root);
    std::string path(relative);
    for (;;) {
        const auto [folder, last] = SplitLast(path);
        if (!walk.Follow(folder)) return std::nullopt;
        if (NamesAFolder(last)) {
            errno = EISDIR;
            return std::nullopt;
        }
        if (!walk.Inside()) {
            errno = EXDEV;
            return std::nullopt;
        }
        const std::string name(last);
        struct stat status {};
        if (fstatat(walk.Folder(), name.c_str(), &status, AT_SYMLINK_NOFOLLOW) != 0) {
            if (errno != ENOENT) return std::nullopt;
        } else if (S_ISLNK(status.st_mode)) {
            if (!walk.CountLink()) return std::nullopt;
            if (OnProc(walk.Folder())) {
                errno = ELOOP;
                return std::nullopt;
            }
            std::optional<std::string> text = LinkText(walk.Folder(), name.c_str());
            if (!text) return std::nullopt;
            path = std::move(*text);  // from the link's folder, where the walk stands
            continue;
        }
        return PlaceBeneath{Duplicate(walk.Folder()), name};
    }
}

UniqueFd WalkToFolder(int root, std::string_view relative) {
    Walk walk(root);
    if (!walk.Follow(relative)) return UniqueFd();
    if (!walk.Inside()) {
        errno = EXDEV;
        return UniqueFd();
    }
    return Duplicate(walk.Folder());
}

// What the kernel cannot resolve beneath root but our walk may: EXDEV also stands for an absolute
// link, which may well lead back inside.
bool WalkInstead(int error) { return error == ENOSYS || error == EXDEV; }

// The file opened without waiting, kept only when it is a regular file. Its O_NONBLOCK stays: a
// regular file's reads and writes never wait on it, so clearing it would be a system call for nothing.
UniqueFd KeptIfRegular(UniqueFd file) {
    struct stat status {};
    if (!file || fstat(file.get(), &status) != 0) return UniqueFd();
    if (!S_ISREG(status.st_mode)) {
        errno = S_ISDIR(status.st_mode) ? EISDIR : EINVAL;
        return UniqueFd();
    }
    return file;
}

// A way out of the device is refused as a file the user may not write is.
UniqueFd RefusedAsUnwritable(UniqueFd fd) {
    if (!fd && errno == EXDEV) errno = EACCES;
    return fd;
}

// The folder by openat2; the last name's links followed here, so that a dangling one gives the
// place it points to.
std::optional<PlaceBeneath> KernelPlace(int root, std::string_view relative) {
    std::string path(relative);
    for (int links = 0; links <= kMostLinks; ++links) {
        const auto [folderPart, last] = SplitLast(path);
        if (NamesAFolder(last)) {
            errno = EISDIR;
            return std::nullopt;
        }
        // A name straight below root needs no lookup of its folder: that is root itself.
        UniqueFd folder = folderPart.empty() ? Duplicate(root)
                                             : UniqueFd(static_cast<int>(OpenAt2(root, std::string(folderPart).c_str(), kFolderFlags, 0)));
        if (!folder) return WalkInstead(errno) ? WalkToPlace(root, relative) : std::nullopt;
        const std::string name(last);
        struct stat status {};
        if (fstatat(folder.get(), name.c_str(), &status, AT_SYMLINK_NOFOLLOW) != 0) {
            if (errno != ENOENT) return std::nullopt;
            return PlaceBeneath{std::move(folder), name};
        }
        if (!S_ISLNK(status.st_mode)) return PlaceBeneath{std::move(folder), name};
        const std::optional<std::string> text = LinkText(folder.get(), name.c_str());
        if (!text) return std::nullopt;
        if (text->empty() || text->front() == '/') return WalkToPlace(root, relative);
        path = std::string(folderPart) + *text;
    }
    errno = ELOOP;
    return std::nullopt;
}

}  // namespace

UniqueFd OpenFolderBeneath(int root, std::string_view relative, Resolution how) {
    UniqueFd folder;
    if (how == Resolution::Kernel) {
        const std::string path = relative.empty() ? std::string(".") : std::string(relative);
        folder = UniqueFd(static_cast<int>(OpenAt2(root, path.c_str(), kFolderFlags, 0)));
    }
    if (!folder && (how == Resolution::Walk || WalkInstead(errno))) folder = WalkToFolder(root, relative);
    return RefusedAsUnwritable(std::move(folder));
}

std::optional<PlaceBeneath> LocateBeneath(int root, std::string_view relative, Resolution how) {
    std::optional<PlaceBeneath> place = how == Resolution::Walk ? WalkToPlace(root, relative) : KernelPlace(root, relative);
    if (!place && errno == EXDEV) errno = EACCES;
    return place;
}

UniqueFd OpenFileBeneath(int root, std::string_view relative, int flags, Resolution how) {
    if (how == Resolution::Kernel && !(flags & O_CREAT)) {
        const std::string path(relative);
        UniqueFd file(static_cast<int>(OpenAt2(root, path.c_str(), flags | O_NONBLOCK | O_CLOEXEC, 0)));
        if (file) return KeptIfRegular(std::move(file));
        if (!WalkInstead(errno)) return RefusedAsUnwritable(UniqueFd());
    }
    const std::optional<PlaceBeneath> place = LocateBeneath(root, relative, how);
    if (!place) return UniqueFd();
    return OpenRegularFileAt(place->folder.get(), place->name, flags);
}

UniqueFd OpenRegularFileAt(int folder, const std::string& name, int flags) {
    return KeptIfRegular(UniqueFd(openat(folder, name.c_str(), flags | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC, 0666)));
}

bool MakeFoldersBeneath(int root, std::string_view relative, Resolution how) {
    std::size_t end = 0;
    while (end < relative.size()) {
        const std::size_t slash = relative.find('/', end);
        end = slash == std::string_view::npos ? relative.size() : slash;
        const std::string_view prefix = relative.substr(0, end);
        ++end;
        const auto [above, name] = SplitLast(prefix);
        if (NamesAFolder(name)) continue;
        const UniqueFd parent = OpenFolderBeneath(root, above, how);
        if (!parent) return false;
        if (mkdirat(parent.get(), std::string(name).c_str(), 0777) != 0 && errno != EEXIST) return false;
        if (!OpenFolderBeneath(root, prefix, how)) return false;
    }
    return true;
}

UniqueFd OpenHostFolder(const std::string& path) { return UniqueFd(open(path.c_str(), kFolderFlags)); }

}  // namespace zubo::device
