#pragma once
// A new version of a file, written under a temporary name beside it and renamed over it only once
// it is complete: a kill or a full disk leaves the old file or the new one, never a cut one.
#include <cstdio>
#include <string>

namespace zubo::device {

class ReplacementFile {
public:
    enum class Placing { Replace, KeepExisting };

    // Opens a temporary file beside the file that hostPath names (a link there is followed) with a
    // stdio mode ("w", "wb", "w+", ...). Stream() is null when it cannot, errno saying why; an
    // existing file the user may not write is refused as fopen refuses it.
    ReplacementFile(const std::string& hostPath, const char* mode);
    // Removes the temporary file unless it was put in place.
    ~ReplacementFile();
    ReplacementFile(const ReplacementFile&) = delete;
    ReplacementFile& operator=(const ReplacementFile&) = delete;

    std::FILE* Stream() const { return stream_; }
    // Marks the new version as failed with the given error: Commit then keeps the old file.
    void Fail(int error);
    // Flushes, syncs and closes the temporary file and renames it into place (with KeepExisting,
    // only where no file has appeared meanwhile, which also counts as success). False, errno
    // saying why, when a write, the flush, the sync, the close or the rename failed: the old file
    // is then as it was.
    bool Commit(Placing placing = Placing::Replace);

private:
    bool OpenTemporary(const char* mode);
    void Discard();

    std::string target_;
    std::string temporary_;
    std::FILE* stream_ = nullptr;
    bool inPlace_ = false;  // the folder takes no new entry, so the file itself is rewritten
    int failure_ = 0;
};

}  // namespace zubo::device
