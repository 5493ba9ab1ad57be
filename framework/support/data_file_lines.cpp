#include "framework/support/data_file.h"

namespace zubo {

std::int32_t DataFile::CountLines(std::int32_t maximum) {
    if (failed) return -1;
    std::int32_t lines = 0;
    while (lines < maximum) {
        char byte = 0;
        if (fread(&byte, 1, 1, stream) != 1) break;
        if (byte == '\n') ++lines;
    }
    return lines;
}

bool DataFile::ReadLine(char* buffer, std::int32_t size) {
    if (failed || size < 1) return false;
    std::int32_t i = 0;
    while (i < size - 1) {
        char c = 0;
        if (fscanf(stream, "%c", &c) != 1) return false;
        if (c == '\n' || c == '\0') break;
        buffer[i++] = c;
    }
    if (i == size - 1 && i > 0) ConsumeLineEnd();
    buffer[i] = '\0';
    return true;
}

// A line that exactly fills the buffer ends here too, so no empty piece follows it.
void DataFile::ConsumeLineEnd() {
    char c = 0;
    if (fscanf(stream, "%c", &c) == 1 && c != '\n' && c != '\0') fseek(stream, -1, 1);
}

}  // namespace zubo
