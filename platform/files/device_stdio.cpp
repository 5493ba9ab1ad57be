#include "platform/api/stdio.h"

#include <sys/stat.h>

#include <cerrno>
#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <system_error>

#include "platform/core/loaded_background.h"
#include "platform/files/device_folder.h"
#include "platform/files/replacement_file.h"
#include "platform/files/write_target.h"

namespace zubo {

struct FILE {
    std::FILE* host;
    // A file opened with "w" is a new version, put in place at fclose when every write worked.
    std::unique_ptr<device::ReplacementFile> replacement;

    // Remembers a failed write so that fclose keeps the old file.
    void NoteFailure() const {
        if (replacement) replacement->Fail(errno);
    }
};

namespace {

bool Writes(const char* mode) { return mode[0] == 'w' || mode[0] == 'a' || std::strchr(mode, '+') != nullptr; }

// The host file the device path names for this mode: a write never leaves the device folder
// through a link.
std::optional<std::string> HostFileFor(const char* path, const char* mode) {
    const std::optional<std::string> host = Writes(mode) ? device::ResolveDeviceWritePath(path) : device::ResolveDevicePath(path);
    if (!host) return std::nullopt;
    // The host opens a folder for reading; on the device a folder is never a file. A read looks
    // at what it opened instead, which costs no second walk of the path.
    std::error_code error;
    if (Writes(mode) && std::filesystem::is_directory(*host, error)) return std::nullopt;
    return host;
}

bool IsFolder(std::FILE* stream) {
    struct stat opened {};
    return fstat(fileno(stream), &opened) == 0 && S_ISDIR(opened.st_mode);
}

FILE* OpenReplacement(const std::string& host, const char* mode) {
    std::error_code error;
    if (std::strchr(mode, 'x') && std::filesystem::exists(std::filesystem::symlink_status(host, error))) {
        errno = EEXIST;
        return nullptr;
    }
    auto replacement = std::make_unique<device::ReplacementFile>(host, mode);
    if (!replacement->Stream()) return nullptr;
    std::FILE* const stream = replacement->Stream();
    return new FILE{stream, std::move(replacement)};
}

}  // namespace

FILE* fopen(const char* path, const char* mode) {
    if (!path || !mode) return nullptr;
    const std::optional<std::string> host = HostFileFor(path, mode);
    if (!host) return nullptr;
    if (mode[0] == 'w') return OpenReplacement(*host, mode);
    std::FILE* stream = std::fopen(host->c_str(), mode);
    if (!stream) return nullptr;
    if (IsFolder(stream)) {
        std::fclose(stream);
        errno = EISDIR;
        return nullptr;
    }
    FILE* const opened = new FILE{stream, nullptr};
    device::NoteFileOpened(path, opened);
    return opened;
}

int fclose(FILE* stream) {
    if (!stream) return EOF;
    const int result = stream->replacement ? (stream->replacement->Commit() ? 0 : EOF) : std::fclose(stream->host);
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

int fflush(FILE* stream) {
    if (!stream) return EOF;
    const int result = std::fflush(stream->host);
    if (result != 0) stream->NoteFailure();
    return result;
}

int feof(FILE* stream) { return stream ? std::feof(stream->host) : 1; }

int fseek(FILE* stream, long offset, int origin) { return stream ? std::fseek(stream->host, offset, origin) : -1; }

}  // namespace zubo
