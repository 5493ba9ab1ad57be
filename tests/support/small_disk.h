#pragma once
// A small disk of its own for a test: a tmpfs mounted on a fresh folder (root only), unmounted and
// removed afterwards.
#include <sys/mount.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

namespace zubo::test {

class SmallDisk {
public:
    explicit SmallDisk(const std::string& size) {
        char name[] = "/tmp/zubo-disk-XXXXXX";
        if (!mkdtemp(name)) return;
        folder_ = name;
        const std::string options = "size=" + size + ",mode=0755";
        mounted_ = geteuid() == 0 && mount("tmpfs", name, "tmpfs", 0, options.c_str()) == 0;
    }
    ~SmallDisk() {
        if (mounted_) umount2(folder_.c_str(), MNT_DETACH);
        std::error_code error;
        std::filesystem::remove_all(folder_, error);
    }
    SmallDisk(const SmallDisk&) = delete;
    SmallDisk& operator=(const SmallDisk&) = delete;

    // False when not root or the host refuses the mount: the test then skips.
    bool Mounted() const { return mounted_; }
    const std::filesystem::path& Folder() const { return folder_; }

    // Takes every free byte, so that the next write finds the disk full.
    void Fill() const {
        std::ofstream filler(folder_ / "filler", std::ios::binary);
        const std::string block(4096, 'f');
        while (filler.write(block.data(), static_cast<std::streamsize>(block.size()))) {}
        filler.clear();
        for (int i = 0; i < 4096 && filler.put('f') && filler.flush(); ++i) {}
    }
    // Gives the space back.
    void Empty() const { std::filesystem::remove(folder_ / "filler"); }
    bool Resize(const std::string& size) const {
        return mount("tmpfs", folder_.c_str(), "tmpfs", MS_REMOUNT, ("size=" + size).c_str()) == 0;
    }

private:
    std::filesystem::path folder_;
    bool mounted_ = false;
};

}  // namespace zubo::test
