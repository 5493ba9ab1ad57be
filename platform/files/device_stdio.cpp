#include "platform/api/stdio.h"

#include <fcntl.h>
#include <sys/stat.h>

#include <cerrno>
#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <memory>
#include <optional>
#include <string>

#include "platform/core/loaded_background.h"
#include "platform/files/beneath.h"
#include "platform/files/device_folder.h"
#include "platform/files/failed_writes.h"
#include "platform/files/replacement_file.h"

namespace zubo {

struct FILE {
    std::FILE* host;
    // A file opened with "w" is a new version, put in place at fflush and fclose when every write worked.
    std::unique_ptr<device::ReplacementFile> replacement;
    std::string devicePath;

    // Remembers a failed write so that fclose keeps the old file.
    void NoteFailure() const {
        if (replacement) replacement->Fail(errno);
    }
};

namespace {

bool Writes(const char* mode) { return mode[0] == 'w' || mode[0] == 'a' || std::strchr(mode, '+') != nullptr; }

// The open flags of a stdio mode that does not replace the file ("r", "r+", "a", "a+").
int FlagsOf(const char* mode) {
    const bool both = std::strchr(mode, '+') != nullptr;
    if (mode[0] == 'a') return (both ? O_RDWR : O_WRONLY) | O_CREAT | O_APPEND;
    return both ? O_RDWR : O_RDONLY;
}

std::string StdioMode(const char* mode) {
    std::string plain(mode);
    std::erase(plain, 'x');
    return plain;
}

FILE* Refused(const char* path, const char* mode) {
    const int refusal = errno;
    if (Writes(mode)) device::NoteFailedWrite(path, std::strerror(refusal));
    errno = refusal;
    return nullptr;
}

FILE* OpenReplacement(const char* path, const std::string& host, const char* mode) {
    const bool exclusive = std::strchr(mode, 'x') != nullptr;
    struct stat entry {};
    // "x" refuses any entry of the name, a dangling link too, as the host's fopen does.
    if (exclusive && fstatat(device::DeviceRoot(), host.c_str(), &entry, AT_SYMLINK_NOFOLLOW) == 0) {
        errno = EEXIST;
        return Refused(path, mode);
    }
    using Placing = device::ReplacementFile::Placing;
    auto replacement = std::make_unique<device::ReplacementFile>(device::DeviceRoot(), host, mode,
                                                                 exclusive ? Placing::Exclusive : Placing::Replace);
    if (!replacement->Stream()) {
        device::NoteFailedWrite(path, replacement->Why());
        return nullptr;
    }
    std::FILE* const stream = replacement->Stream();
    return new FILE{stream, std::move(replacement), path};
}

}  // namespace

FILE* fopen(const char* path, const char* mode) {
    if (!path || !mode) return nullptr;
    const std::optional<std::string> host = device::ResolveDevicePath(path);
    if (!host) {
        errno = ENOENT;
        return Refused(path, mode);
    }
    if (mode[0] == 'w') return OpenReplacement(path, *host, mode);
    // Every other open goes below the device folder and never waits: a FIFO is no file here.
    device::UniqueFd file = device::OpenFileBeneath(device::DeviceRoot(), *host, FlagsOf(mode));
    if (!file) return Refused(path, mode);
    std::FILE* stream = fdopen(file.get(), StdioMode(mode).c_str());
    if (!stream) return Refused(path, mode);
    file.release();
    FILE* const opened = new FILE{stream, nullptr, path};
    device::NoteFileOpened(path, opened);
    return opened;
}

int fclose(FILE* stream) {
    if (!stream) return EOF;
    int result = 0;
    if (stream->replacement) {
        result = stream->replacement->Commit() ? 0 : EOF;
        if (result != 0) device::NoteFailedWrite(stream->devicePath, stream->replacement->Why());
    } else {
        result = std::fclose(stream->host);
    }
    device::NoteFileClosed(stream);
    delete stream;
    return result;
}

std::size_t fread(void* buffer, std::size_t size, std::size_t count, FILE* stream) {
    if (!stream) return 0;
    device::NoteFileRead(stream, buffer);
    return std::fread(buffer, size, count, stream->host);
}

std::size_t fwrite(const void* data, std::size_t size, std::size_t count, FILE* stream) {
    if (!stream) return 0;
    const std::size_t written = std::fwrite(data, size, count, stream->host);
    if (written < count && size > 0) stream->NoteFailure();
    return written;
}

int fscanf(FILE* stream, const char* format, ...) {
    if (!stream) return EOF;
    va_list arguments;
    va_start(arguments, format);
    const int result = std::vfscanf(stream->host, format, arguments);
    va_end(arguments);
    return result;
}

int fprintf(FILE* stream, const char* format, ...) {
    if (!stream) return -1;
    va_list arguments;
    va_start(arguments, format);
    const int result = std::vfprintf(stream->host, format, arguments);
    va_end(arguments);
    if (result < 0) stream->NoteFailure();
    return result;
}

// A flush of a new version publishes it: what was written so far then stands at the file's name.
int fflush(FILE* stream) {
    if (!stream) return EOF;
    if (stream->replacement) return stream->replacement->Publish() ? 0 : EOF;
    return std::fflush(stream->host);
}

int feof(FILE* stream) { return stream ? std::feof(stream->host) : 1; }

int fseek(FILE* stream, long offset, int origin) { return stream ? std::fseek(stream->host, offset, origin) : -1; }

}  // namespace zubo
