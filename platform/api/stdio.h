#pragma once
// The device's C runtime files. Paths are device paths: they are resolved inside the device folder,
// never in the host's working directory. These names live in the framework's namespace, so the
// framework's unqualified calls reach them and not the host's.
#include <cstddef>

namespace zubo {

// A stream opened on a device path.
struct FILE;

// Opens a device path with a C mode string; null when the path cannot be resolved or opened, or
// when a write would leave the device folder through a link. With "w" the new contents go to a
// temporary file that fclose puts in place, so the old file stays until then.
FILE* fopen(const char* path, const char* mode);
// Closes the stream and frees it; 0 on success, EOF otherwise (also for null). A "w" file whose
// writes, flush or close failed is not put in place: the old file stays as it was.
int fclose(FILE* stream);
std::size_t fread(void* buffer, std::size_t size, std::size_t count, FILE* stream);
std::size_t fwrite(const void* data, std::size_t size, std::size_t count, FILE* stream);
int fscanf(FILE* stream, const char* format, ...) __attribute__((format(scanf, 2, 3)));
int fprintf(FILE* stream, const char* format, ...) __attribute__((format(printf, 2, 3)));
int fflush(FILE* stream);
int feof(FILE* stream);
int fseek(FILE* stream, long offset, int origin);

}  // namespace zubo
