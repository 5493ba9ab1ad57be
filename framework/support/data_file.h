#pragma once
// One buffered device file with a failed flag, and the framework's ways of storing data in it:
// labelled text values, raw blocks, little-endian integers, lines and scrambled blocks.
#include <cstdint>

#include "platform/api/stdio.h"

namespace zubo {

class DataFile {
public:
    // Opens path with the C mode ("wt", "rb", ...); the file has failed when that is not possible.
    DataFile(const char* path, const char* mode);
    DataFile(const DataFile&) = delete;
    DataFile& operator=(const DataFile&) = delete;
    // Closes the file if it was opened.
    ~DataFile();

    // Every operation below but AtEnd returns false (CountLines -1) on a failed file.

    // True when the file opened.
    bool IsOpen() const;
    // Writes out buffered data; false when that fails.
    bool Flush();
    // True at the end of the file, and always on a failed file.
    bool AtEnd() const;
    // Moves to offset from the start (origin 0) or from the current position (origin 1); false for
    // any other origin (nothing moves) or when the move fails.
    bool Seek(std::int32_t offset, int origin);
    // One fscanf with the caller's format and one target; true whether or not the input matched.
    bool Scan(const char* format, void* target);
    // Reads "label" then a decimal integer; true whether or not it matched (*out then keeps its
    // value). False, reading nothing, for a label with '%' or longer than 252 characters.
    bool ReadInt(const char* label, std::int32_t* out);
    // As ReadInt, for a float.
    bool ReadFloat(const char* label, float* out);
    // As ReadFloat, the float widened into *out; *out keeps its value when nothing matched.
    bool ReadDouble(const char* label, double* out);
    // Writes the text character for character; true whether or not the write succeeded.
    bool Print(const char* text);
    // Writes "label", the value in decimal and a newline; true whether or not the write succeeded.
    // False, writing nothing, for a label with '%' or longer than 252 characters.
    bool WriteInt(const char* label, std::int32_t value);
    // As WriteInt, with the value in fixed point with six decimals.
    bool WriteFloat(const char* label, float value);
    // As WriteFloat, with the value narrowed to float.
    bool WriteDouble(const char* label, double value);
    // Reads n bytes; false unless all n were read (n < 1 reads nothing and gives false).
    bool ReadBlock(void* buffer, std::int32_t n);
    // Writes n bytes; false unless all n were written (n < 1 writes nothing and gives false).
    bool WriteBlock(const void* data, std::int32_t n);
    // Reads n bytes, least significant first, into *out (bytes past the fourth are skipped, no sign
    // is extended); false for n < 1 or when a byte is missing (*out then holds the bytes so far).
    bool ReadIntLE(std::int32_t* out, std::int32_t n);
    // Writes value as n bytes, least significant first, the sign copied into bytes past the fourth;
    // false for n < 1 or when a write fails.
    bool WriteIntLE(std::int32_t value, std::int32_t n);
    // Reads up to the maximum-th newline or the end and returns the newlines read (0 for a
    // maximum <= 0, without reading).
    std::int32_t CountLines(std::int32_t maximum);
    // Reads up to a newline or NUL (consumed, not stored) or size - 1 characters (and a newline or
    // NUL right after them) and terminates them; false at the end of the file before a line ended
    // (the buffer is then not to be used) and for a size < 1.
    bool ReadLine(char* buffer, std::int32_t size);
    // Reads n bytes that WriteScrambled wrote with the same keys and restores their order; false for
    // a null buffer, true otherwise whether or not the bytes were there.
    bool ReadScrambled(void* buffer, std::int32_t n, std::int32_t key1, std::int32_t key2);
    // Writes the n bytes permuted under the two keys (data is not changed); true whether or not the
    // write succeeded.
    bool WriteScrambled(const void* data, std::int32_t n, std::int32_t key1, std::int32_t key2);

private:
    // The fscanf count of a labelled read, or -1 when the file failed or the label is refused.
    int ScanLabelled(const char* label, const char* conversion, void* target);
    // Takes a newline or NUL that directly follows a line piece that filled the buffer.
    void ConsumeLineEnd();

    FILE* stream;
    std::uint8_t failed;
};

}  // namespace zubo
