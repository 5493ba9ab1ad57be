#include "framework/support/data_file.h"
#include "framework/support/labelled_format.h"

// The format is built from the label at run time; the label is checked to hold no conversion.
#pragma GCC diagnostic ignored "-Wformat-nonliteral"

namespace zubo {

bool DataFile::ReadInt(const char* label, std::int32_t* out) { return ScanLabelled(label, "%d\n", out) >= 0; }

bool DataFile::ReadFloat(const char* label, float* out) { return ScanLabelled(label, "%f\n", out) >= 0; }

bool DataFile::ReadDouble(const char* label, double* out) {
    float value = 0.0f;
    const int matched = ScanLabelled(label, "%f\n", &value);
    if (matched == 1) *out = value;
    return matched >= 0;
}

bool DataFile::WriteInt(const char* label, std::int32_t value) {
    const auto format = MakeLabelledFormat(label, "%d\n");
    if (failed || !format) return false;
    fprintf(stream, format->data(), value);
    return true;
}

bool DataFile::WriteFloat(const char* label, float value) {
    const auto format = MakeLabelledFormat(label, "%f\n");
    if (failed || !format) return false;
    fprintf(stream, format->data(), static_cast<double>(value));
    return true;
}

bool DataFile::WriteDouble(const char* label, double value) { return WriteFloat(label, static_cast<float>(value)); }

// The end of the file counts as nothing matched.
int DataFile::ScanLabelled(const char* label, const char* conversion, void* target) {
    const auto format = MakeLabelledFormat(label, conversion);
    if (failed || !format) return -1;
    const int matched = fscanf(stream, format->data(), target);
    return matched < 0 ? 0 : matched;
}

}  // namespace zubo
