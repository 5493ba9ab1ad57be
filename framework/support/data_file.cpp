#include "framework/support/data_file.h"

namespace zubo {

DataFile::DataFile(const char* path, const char* mode) : stream(fopen(path, mode)), failed(stream == nullptr) {}

DataFile::~DataFile() {
    if (!failed) fclose(stream);
}

bool DataFile::IsOpen() const { return !failed; }

bool DataFile::Flush() { return !failed && fflush(stream) == 0; }

// A failed file has no stream to ask; it counts as being at its end.
bool DataFile::AtEnd() const { return failed || feof(stream) != 0; }

// Origins 0 and 1 are the C library's own from-the-start and from-here values.
bool DataFile::Seek(std::int32_t offset, int origin) {
    if (failed || (origin != 0 && origin != 1)) return false;
    return fseek(stream, offset, origin) == 0;
}

bool DataFile::Scan(const char* format, void* target) {
    if (failed) return false;
    fscanf(stream, format, target);
    return true;
}

bool DataFile::Print(const char* text) {
    if (failed) return false;
    fprintf(stream, "%s", text);
    return true;
}

}  // namespace zubo
