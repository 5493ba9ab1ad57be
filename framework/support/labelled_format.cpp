/*
 * Joins a label and a conversion suffix into one fixed-size format string, or gives nothing when
 * the label cannot be used.
 */
#include "framework/support/labelled_format.h"

#include <cstring>

namespace zubo {

std::optional<LabelledFormat> MakeLabelledFormat(const char* label, const char* suffix) {
    if (!label || std::strchr(label, '%')) return std::nullopt;
    const std::size_t labelLength = std::strlen(label);
    const std::size_t suffixLength = std::strlen(suffix);
    // At most 255 characters pass, so the zero-filled buffer keeps a terminator.
    if (labelLength + suffixLength >= kLabelledFormatSize) return std::nullopt;
    LabelledFormat format{};
    std::memcpy(format.data(), label, labelLength);
    std::memcpy(format.data() + labelLength, suffix, suffixLength);
    return format;
}

}  // namespace zubo
