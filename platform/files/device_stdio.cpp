#include "platform/api/stdio.h"

#include <cstdarg>
#include <cstdio>
#include <filesystem>
#include <system_error>

#include "platform/files/device_folder.h"

namespace zubo {

struct FILE {
    std::FILE* host;
};

FILE* fopen(const char* path, const char* mode) {
    if (!path || !mode) return nullptr;
    const auto host = device::ResolveDevicePath(path);
    if (!host) return nullptr;
    // The host opens a folder for reading; on the device a folder is never a file.
    std::error_code error;
    if (std::filesystem::is_directory(*host, error)) return nullptr;
    std::FILE* stream = std::fopen(host->c_str(), mode);
    if (!stream) return nullptr;
    return new FILE{stream};
}

int fclose(FILE* stream) {
    if (!stream) return EOF;
    const int result = std::fclose(stream->host);
    delete stream;
    return result;
}

std::size_t fread(void* buffer, std::size_t size, std::size_t count, FILE* stream) {
    return stream ? std::fread(buffer, size, count, stream->host) : 0;
}

std::size_t fwrite(const void* data, std::size_t size, std::size_t count, FILE* stream) {
    return stream ? std::fwrite(data, size, count, stream->host) : 0;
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
    return result;
}

int fflush(FILE* stream) { return stream ? std::fflush(stream->host) : EOF; }

int feof(FILE* stream) { return stream ? std::feof(stream->host) : 1; }

int fseek(FILE* stream, long offset, int origin) { return stream ? std::fseek(stream->host, offset, origin) : -1; }

}  // namespace zubo
