#pragma once
// A new version of a file, written under a temporary name beside it and renamed over it only once
// it is complete: a kill or a full disk leaves the old file or the new one, never a cut one. The
// file is reached through its folder's descriptor, so that nothing swapped in meanwhile (a link, a
// renamed folder) can move the write elsewhere.
#include <sys/types.h>

#include <cstdio>
#include <optional>
#include <string>
#include <string_view>

#include "platform/files/unique_fd.h"

namespace zubo::device {

class ReplacementFile {
public:
    // Replace puts the new version over whatever is there. KeepExisting puts it in place only where
    // no file has appeared meanwhile, which also counts as success. Exclusive refuses a file that
    // exists at the start and fails when one appears before the end.
    enum class Placing { Replace, KeepExisting, Exclusive };

    // Opens a temporary file beside the file at the relative path below the open folder root (links
    // followed, none out of root) with a stdio mode ("w", "wb", "w+", ...). Stream() is null when it
    // cannot, errno saying why; an existing file the user may not write is refused as fopen does.
    ReplacementFile(int root, std::string_view relative, const char* mode, Placing placing = Placing::Replace);
    // The same for a host path, its links followed as the host follows them.
    ReplacementFile(const std::string& hostPath, const char* mode, Placing placing = Placing::Replace);
    // Removes the temporary file unless it was put in place.
    ~ReplacementFile();
    ReplacementFile(const ReplacementFile&) = delete;
    ReplacementFile& operator=(const ReplacementFile&) = delete;

    std::FILE* Stream() const { return stream_; }
    // Marks the new version as failed with the given error: Commit then keeps the old file.
    void Fail(int error);
    // Puts what was written so far in place as a whole file that survives a kill, and goes on
    // taking writes; false, errno saying why, when it cannot (the stream is then failed).
    bool Publish();
    // Flushes, syncs and closes the temporary file, renames it into place and syncs the folder.
    // False, errno saying why, when a write, the flush, the sync, the close or the rename failed:
    // the old file is then as it was.
    bool Commit();
    // Why opening, Publish or Commit failed, for a message.
    std::string Why() const;

private:
    void Open(int root, std::string_view relative, const char* mode);
    bool OpenTemporary(const char* mode);
    bool OpenInPlace(const char* mode);
    std::optional<std::string> MakeTemporary(UniqueFd& file) const;
    bool PutInPlace(const std::string& temporary);
    bool WriteInPlace();
    bool Failed();
    void Discard();

    UniqueFd folder_;
    std::string name_;
    std::string temporary_;
    std::FILE* stream_ = nullptr;
    Placing placing_;
    // The folder takes no new entry: the new version gathers in memory and overwrites the file.
    UniqueFd inPlace_;
    // The file an Exclusive placing put there, held open so that its inode cannot come back as
    // another's file meanwhile.
    UniqueFd published_;
    int failure_ = 0;
    std::string reason_;
};

}  // namespace zubo::device
