#pragma once
// The format of a labelled value: the label's text followed by one conversion.
#include <array>
#include <optional>

namespace zubo {

constexpr int kLabelledFormatSize = 256;

using LabelledFormat = std::array<char, kLabelledFormatSize>;

// The label followed by suffix ("%d\n" or "%f\n") in a zeroed buffer; empty when the label holds '%'
// (it would act as a conversion) or the whole does not fit with its terminator.
std::optional<LabelledFormat> MakeLabelledFormat(const char* label, const char* suffix);

}  // namespace zubo
