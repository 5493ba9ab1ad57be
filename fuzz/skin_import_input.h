#pragma once
// The input form of the theme import target, shared with the seed writer: a byte of optional
// layers, the background colour, then the layers' texts separated by NUL bytes.
#include <array>
#include <cstddef>

namespace zubo::fuzz::theme {

inline constexpr std::size_t kHeaderSize = 4;
// Always written, in this order, empty when the input runs out.
inline constexpr std::array<const char*, 4> kNeededLayers = {"clock-face.svg", "clock-second-hand.svg",
                                                             "clock-minute-hand.svg", "clock-hour-hand.svg"};
// Written when bit k of the first byte is set.
inline constexpr std::array<const char*, 5> kOptionalLayers = {"clock-drop-shadow.svg", "clock-marks.svg",
                                                               "clock-face-shadow.svg", "clock-glass.svg",
                                                               "clock-frame.svg"};

}  // namespace zubo::fuzz::theme
