#pragma once
// What a terminal paints for one sixel sequence: each pixel's colour register, as "r;g;b" in
// percent, from the registers the sequence defines.
#include <map>
#include <string>
#include <utility>

namespace zubo::host {

// Painted pixels by (x, y) from the image's top-left; "undefined" where a register was used unset.
inline std::map<std::pair<int, int>, std::string> DecodeSixels(const std::string& sequence) {
    std::map<std::pair<int, int>, std::string> painted;
    std::map<int, std::string> registers;
    std::size_t i = sequence.find('q');
    if (i == std::string::npos) return painted;
    ++i;
    const auto number = [&] {
        int value = 0;
        while (i < sequence.size() && sequence[i] >= '0' && sequence[i] <= '9') value = value * 10 + (sequence[i++] - '0');
        return value;
    };
    int x = 0, band = 0, colour = 0;
    while (i < sequence.size() && sequence[i] != '\x1b') {
        const char c = sequence[i++];
        if (c == '"') {
            for (int part = 0; part < 4; ++part) {
                number();
                if (i < sequence.size() && sequence[i] == ';') ++i;
            }
        } else if (c == '#') {
            colour = number();
            if (i < sequence.size() && sequence[i] == ';') {
                ++i;
                number();  // 2: RGB
                std::string rgb;
                for (int part = 0; part < 3; ++part) {
                    ++i;
                    rgb += (part ? ";" : "") + std::to_string(number());
                }
                registers[colour] = rgb;
            }
        } else if (c == '$') {
            x = 0;
        } else if (c == '-') {
            x = 0;
            band += 6;
        } else if (c == '!' || (c >= '?' && c <= '~')) {
            int count = 1;
            char sixel = c;
            if (c == '!') {
                count = number();
                sixel = sequence[i++];
            }
            const auto found = registers.find(colour);
            for (int n = 0; n < count; ++n, ++x) {
                for (int bit = 0; bit < 6; ++bit) {
                    if (((sixel - '?') >> bit & 1) != 0) painted[{x, band + bit}] = found != registers.end() ? found->second : "undefined";
                }
            }
        }
    }
    return painted;
}

}  // namespace zubo::host
