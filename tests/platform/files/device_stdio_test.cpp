/*
 * Checks what the device's stdio functions do to the real files on the host, by writing through
 * zubo::fopen and reading back with ReadText. The rule behind most tests is that a name shows
 * either the whole old version or a whole new one, with flush and close as the moments of change.
 * Failures are forced by kills, full disks, rival files, links and folders that take no entries,
 * and the old text must survive them. WriteDevice tells a refused open (-2) from a failed close
 * (EOF), and Names shows whether a working file was left behind.
 */
#include <fcntl.h>
#include <linux/fs.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>

#include <filesystem>
#include <fstream>

#include "platform/api/stdio.h"
#include "platform/system/device_file_contents.h"
#include "tests/platform/files/device_tree.h"
#include "tests/support/read_text.h"
#include "tests/support/small_disk.h"

namespace zubo::device {
namespace {

namespace fs = std::filesystem;

using test::ReadText;

std::vector<std::string> Names(const fs::path& folder) {
    std::vector<std::string> names;
    for (const fs::directory_entry& entry : fs::directory_iterator(folder)) names.push_back(entry.path().filename().string());
    // A directory is read in no particular order, so the names are sorted to be comparable.
    std::sort(names.begin(), names.end());
    return names;
}

// Writes text to the device path with mode; the result of fclose, or -2 when fopen refused.
int WriteDevice(const char* path, const char* mode, const std::string& text) {
    zubo::FILE* file = zubo::fopen(path, mode);
    if (!file) return -2;
    zubo::fwrite(text.data(), 1, text.size(), file);
    return zubo::fclose(file);
}

using DeviceStdioTest = DeviceTree;

TEST_F(DeviceStdioTest, ANewVersionStandsAtTheNameOnceFlushedOrClosedAndNeverCut) {
    MakeFile("choice", "old");
    // An unusual mode, so that the check after the close can tell whether a new version takes over
    // the permissions of the file it replaces.
    fs::permissions(root_ / "choice", fs::perms(0640));
    zubo::FILE* file = zubo::fopen("choice", "wt");
    ASSERT_NE(file, nullptr);
    EXPECT_EQ(zubo::fprintf(file, "%d", 12), 2);
    // The text is in the stream but not yet at the name; until the flush, readers still get the
    // old version.
    EXPECT_EQ(ReadText(root_ / "choice"), "old");
    EXPECT_EQ(zubo::fflush(file), 0);
    EXPECT_EQ(ReadText(root_ / "choice"), "12");
    EXPECT_EQ(zubo::fprintf(file, " and more"), 9);
    EXPECT_EQ(ReadText(root_ / "choice"), "12");
    EXPECT_EQ(zubo::fclose(file), 0);
    EXPECT_EQ(ReadText(root_ / "choice"), "12 and more");
    EXPECT_EQ(fs::status(root_ / "choice").permissions(), fs::perms(0640));
    // Nothing but the file itself may remain, so any working file used for the new version has to
    // be gone.
    EXPECT_EQ(Names(root_), std::vector<std::string>{"choice"});

    // Reading back through a "w+" stream before it is put in place.
    file = zubo::fopen("choice", "w+");
    ASSERT_NE(file, nullptr);
    zubo::fprintf(file, "345");
    // Going back to the start (origin 0 is SEEK_SET) is also what C requires between writing and
    // reading on the same stream.
    ASSERT_EQ(zubo::fseek(file, 0, 0), 0);
    int value = 0;
    EXPECT_EQ(zubo::fscanf(file, "%d", &value), 1);
    EXPECT_EQ(value, 345);
    EXPECT_EQ(zubo::fclose(file), 0);
    EXPECT_EQ(ReadText(root_ / "choice"), "345");

    // A kill after a flush leaves what was flushed, whole; one before leaves the old file.
    for (const bool flushed : {true, false}) {
        // Each round starts from "old", written past the device functions, so the second does not
        // inherit "flushed" from the first.
        std::ofstream(root_ / "choice") << "old";
        const pid_t writer = fork();
        if (writer == 0) {
            zubo::FILE* killed = zubo::fopen("choice", "wt");
            zubo::fprintf(killed, "flushed");
            if (flushed) zubo::fflush(killed);
            zubo::fprintf(killed, " and not");
            // SIGKILL cannot be caught, so no buffer is written out and no cleanup runs. The text
            // after the last flush is lost and the name must hold what stood there before.
            raise(SIGKILL);
        }
        int status = 0;
        ASSERT_EQ(waitpid(writer, &status, 0), writer);
        EXPECT_TRUE(WIFSIGNALED(status));
        EXPECT_EQ(ReadText(root_ / "choice"), flushed ? "flushed" : "old") << flushed;
    }
}

TEST_F(DeviceStdioTest, AnExclusiveFileNeverReplacesOneThatAnotherMadeMeanwhile) {
    MakeFile("taken", "theirs");
    EXPECT_EQ(zubo::fopen("taken", "wx"), nullptr);
    EXPECT_EQ(errno, EEXIST);
    fs::create_symlink("nowhere", root_ / "dangling");
    // The link's target does not exist, but the name does, and that is enough for an exclusive
    // open to refuse.
    EXPECT_EQ(zubo::fopen("dangling", "wbx"), nullptr);

    // Made by another process between our open and our close.
    zubo::FILE* file = zubo::fopen("raced", "wx");
    ASSERT_NE(file, nullptr);
    zubo::fprintf(file, "ours");
    std::ofstream(root_ / "raced") << "theirs";
    // Finding the name free at open is not enough: it is tested again when the text is put in
    // place, and close then fails instead of replacing the other file.
    EXPECT_EQ(zubo::fclose(file), EOF);
    EXPECT_EQ(ReadText(root_ / "raced"), "theirs");

    // Put in place by a flush, then replaced by another before the close.
    file = zubo::fopen("flushed", "wx");
    ASSERT_NE(file, nullptr);
    zubo::fprintf(file, "ours");
    EXPECT_EQ(zubo::fflush(file), 0);
    EXPECT_EQ(ReadText(root_ / "flushed"), "ours");
    zubo::fprintf(file, " and more");
    // Removing and renaming puts a different file at the name rather than changing the one there.
    // The close must notice that it no longer finds the file its own flush placed.
    fs::remove(root_ / "flushed");
    std::ofstream(root_ / "other") << "theirs";
    fs::rename(root_ / "other", root_ / "flushed");
    EXPECT_EQ(zubo::fclose(file), EOF);
    EXPECT_EQ(ReadText(root_ / "flushed"), "theirs");

    // Alone, it is written as any other.
    file = zubo::fopen("alone", "wx");
    ASSERT_NE(file, nullptr);
    zubo::fprintf(file, "one");
    EXPECT_EQ(zubo::fflush(file), 0);
    zubo::fprintf(file, " two");
    EXPECT_EQ(zubo::fclose(file), 0);
    EXPECT_EQ(ReadText(root_ / "alone"), "one two");
    EXPECT_EQ(Names(root_), (std::vector<std::string>{"alone", "dangling", "flushed", "raced", "taken"}));
}

TEST_F(DeviceStdioTest, NothingWaitsOnAFifoOrOtherSpecialFile) {
    ASSERT_EQ(mkfifo((root_ / "fifo").c_str(), 0600), 0);
    // A plain open of a FIFO for reading waits for a writer, and none ever comes here, so an fopen
    // that waited would hang the test rather than fail it.
    for (const char* mode : {"r", "rb", "rt", "r+", "a", "a+"}) EXPECT_EQ(zubo::fopen("fifo", mode), nullptr) << mode;
    EXPECT_EQ(ReadDeviceFile(L"fifo"), std::nullopt);
    // A new version takes the name's place, as it would of any file.
    EXPECT_EQ(WriteDevice("fifo", "w", "a file now"), 0);
    EXPECT_EQ(ReadText(root_ / "fifo"), "a file now");
    EXPECT_EQ(zubo::fopen("", "rb"), nullptr);
    MakeFolder("folder");
    EXPECT_EQ(zubo::fopen("folder", "rb"), nullptr);
    EXPECT_EQ(errno, EISDIR);
}

TEST_F(DeviceStdioTest, OnAFullDiskTheOldFileStaysWhole) {
    test::SmallDisk disk("64k");
    if (!disk.Mounted()) GTEST_SKIP() << "a small tmpfs needs root: the full disk is not tried";
    // Moves the device folder from the fixture's own to the small disk, so that the device
    // functions run into its limit.
    SetDeviceFolder(disk.Folder().string());
    std::ofstream(disk.Folder() / "gxinfo.txt") << "the old text";
    disk.Fill();
    // The result is EOF and not -2: opening still works on the full disk, and the loss is reported
    // by the close.
    EXPECT_EQ(WriteDevice("gxinfo.txt", "wt", std::string(10000, 'n')), EOF);
    zubo::FILE* file = zubo::fopen("gxinfo.txt", "wb");
    ASSERT_NE(file, nullptr);
    zubo::fwrite("x", 1, 1, file);
    EXPECT_NE(zubo::fflush(file), 0);
    // A close after a failed flush has to fail as well, so a caller that checks nothing but fclose
    // still learns of it.
    EXPECT_EQ(zubo::fclose(file), EOF);
    EXPECT_EQ(ReadText(disk.Folder() / "gxinfo.txt"), "the old text");
    // The failed versions must leave nothing behind; "filler" is what Fill put there to use up the
    // space.
    EXPECT_EQ(Names(disk.Folder()), (std::vector<std::string>{"filler", "gxinfo.txt"}));
    disk.Empty();
    EXPECT_EQ(WriteDevice("gxinfo.txt", "wt", "new"), 0);
    EXPECT_EQ(ReadText(disk.Folder() / "gxinfo.txt"), "new");
}

TEST_F(DeviceStdioTest, WritesNeverLeaveTheDeviceFolderThroughALink) {
    char outsideName[] = "/tmp/zubo-outside-XXXXXX";
    ASSERT_NE(mkdtemp(outsideName), nullptr);
    const fs::path outside = outsideName;
    std::ofstream(outside / "file") << "outside";
    MakeFile("inside/target", "inside");
    fs::create_symlink(outside / "file", root_ / "out");
    fs::create_symlink(outside / "missing", root_ / "dangling out");
    // From "inside", the first ".." leads to root_ and the second to its parent, so the link
    // points just outside the device folder. That is where the test later looks for "escape".
    fs::create_symlink("../../escape", root_ / "inside" / "dangling up");
    fs::create_symlink(outside, root_ / "out folder");
    fs::create_symlink("inside/target", root_ / "in");
    fs::create_symlink(root_ / "inside" / "target", root_ / "absolute in");
    fs::create_symlink("new", root_ / "inside" / "dangling in");
    fs::create_symlink("inside", root_ / "in folder");
    fs::create_symlink("loop", root_ / "loop");

    for (const char* path : {"out", "dangling out", "inside\\dangling up", "out folder\\file", "out folder\\new", "loop"}) {
        // A result of -2 means the open itself was refused, before any text could reach a file
        // outside.
        for (const char* mode : {"w", "wb", "a", "r+"}) EXPECT_EQ(WriteDevice(path, mode, "written"), -2) << path << " " << mode;
    }
    EXPECT_EQ(ReadText(outside / "file"), "outside");
    EXPECT_EQ(Names(outside), std::vector<std::string>{"file"});
    // symlink_status does not follow links, so even a dangling link left at that name would be
    // noticed.
    EXPECT_FALSE(fs::exists(fs::symlink_status(root_.parent_path() / "escape")));
    // Nor does a read: every file is opened below the device folder.
    for (const char* path : {"out", "out folder\\file"}) {
        EXPECT_EQ(zubo::fopen(path, "rb"), nullptr) << path;
        EXPECT_EQ(errno, EACCES) << path;
    }

    const struct Case {
        const char* path;
        const char* mode;
        const char* text;
        fs::path file;
        const char* content;
    } inside[] = {
        {"in", "wt", "one", root_ / "inside" / "target", "one"},
        {"absolute in", "a", "two", root_ / "inside" / "target", "onetwo"},
        {"in folder\\target", "wb", "three", root_ / "inside" / "target", "three"},
        {"inside\\dangling in", "w", "four", root_ / "inside" / "new", "four"},
    };
    // The cases build on each other and must keep their order: "one" is written, "a" appends to
    // make "onetwo", and "wb" then replaces it all with "three". An absolute link is fine as long
    // as it ends inside the folder.
    for (const Case& c : inside) {
        EXPECT_EQ(WriteDevice(c.path, c.mode, c.text), 0) << c.path;
        EXPECT_EQ(ReadText(c.file), c.content) << c.path;
    }
    for (const char* path : {"in", "absolute in", "in folder\\target"}) {
        zubo::FILE* read = zubo::fopen(path, "rb");
        EXPECT_NE(read, nullptr) << path;
        zubo::fclose(read);
    }
    // Writing through a link must replace the file it points to and leave the link standing.
    EXPECT_TRUE(fs::is_symlink(root_ / "in"));
    EXPECT_TRUE(fs::is_symlink(root_ / "inside" / "dangling in"));
    fs::remove_all(outside);
}

// Makes the folder immutable (chattr +i): it takes no new entry, while its files stay writable.
class ImmutableFolder {
public:
    explicit ImmutableFolder(const fs::path& folder) : fd_(open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC)) {
        int flags = 0;
        // set_ becomes true only if the flags could be read and also written back. The comma
        // expression adds the flag between the two calls and yields true so that the chain goes
        // on.
        set_ = fd_ >= 0 && ioctl(fd_, FS_IOC_GETFLAGS, &flags) == 0 && (flags |= FS_IMMUTABLE_FL, true) &&
               ioctl(fd_, FS_IOC_SETFLAGS, &flags) == 0;
    }
    ~ImmutableFolder() {
        int flags = 0;
        if (set_ && ioctl(fd_, FS_IOC_GETFLAGS, &flags) == 0) {
            // Reads the flags afresh and clears this one bit, leaving the folder's other flags as
            // they are. Without this the fixture could not remove the folder afterwards.
            flags &= ~FS_IMMUTABLE_FL;
            ioctl(fd_, FS_IOC_SETFLAGS, &flags);
        }
        if (fd_ >= 0) close(fd_);
    }
    // A copy would clear the flag and close the same descriptor a second time.
    ImmutableFolder(const ImmutableFolder&) = delete;
    ImmutableFolder& operator=(const ImmutableFolder&) = delete;
    bool Set() const { return set_; }

private:
    int fd_;
    bool set_ = false;
};

TEST_F(DeviceStdioTest, AFolderThatTakesNoNewEntryHasItsFileRewrittenInOneGoOrNotAtAll) {
    MakeFile("skins/choice", "12");
    // The file has to be made before the flag is set. As a local object, this is destroyed at the
    // end of the test body, before TearDown deletes the tree.
    const ImmutableFolder immutable(root_ / "skins");
    if (!immutable.Set()) GTEST_SKIP() << "needs root and a file system with chattr +i to make a folder take no new entry";
    // A new file would need a new entry, so the open is refused; an existing one can still be
    // rewritten in place, as the next line shows.
    EXPECT_EQ(WriteDevice("skins\\new", "w", "x"), -2);
    EXPECT_EQ(WriteDevice("skins\\choice", "w", "34"), 0);
    EXPECT_EQ(ReadText(root_ / "skins" / "choice"), "34");

    // Nothing touches the file before the whole new version is there: a kill leaves the old one.
    const pid_t writer = fork();
    if (writer == 0) {
        zubo::FILE* killed = zubo::fopen("skins\\choice", "wt");
        zubo::fprintf(killed, "56");
        raise(SIGKILL);
    }
    ASSERT_EQ(waitpid(writer, nullptr, 0), writer);
    EXPECT_EQ(ReadText(root_ / "skins" / "choice"), "34");

    zubo::FILE* file = zubo::fopen("skins\\choice", "w");
    ASSERT_NE(file, nullptr);
    zubo::fprintf(file, "789");
    EXPECT_EQ(zubo::fflush(file), 0);
    // Three characters over two: a version at least as long as the old covers it completely and
    // needs no truncation.
    EXPECT_EQ(ReadText(root_ / "skins" / "choice"), "789");
    EXPECT_EQ(zubo::fclose(file), 0);
    // Shorter than the old, a kill between the write and the truncation would leave a cut file.
    EXPECT_EQ(WriteDevice("skins\\choice", "w", "1"), EOF);
    EXPECT_EQ(ReadText(root_ / "skins" / "choice"), "789");
    EXPECT_EQ(Names(root_ / "skins"), std::vector<std::string>{"choice"});
}

}  // namespace
}  // namespace zubo::device
