#pragma once
// The input form of the device tree target, shared with the seed writer: two bytes an entry, what
// to make and which name it gets.
#include <cstddef>
#include <cstdint>
#include <cstring>

namespace zubo::fuzz::tree {

// The first byte of an entry, taken modulo 8; a link to a name carries the name's index in the
// byte's upper bits (step + 8 * index).
enum Step : std::uint8_t {
    kFolder = 0,   // make a folder and go into it (1 does the same)
    kFile = 2,     // a file holding "1"
    kUp = 3,       // back up to the folder above
    kLinkUp = 4,   // a link to the folder above
    kLinkSelf = 5, // a link to the folder it is in
    kLinkRoot = 6, // a link to "My Documents"
    kLinkTo = 7,   // a link to a name beside it, which may be missing
};

struct Name {
    const char* text;
    bool deviceName;  // false: the device never lists it
};

inline constexpr Name kNames[] = {
    {"a", true}, {"B", true}, {"b", true}, {"c d", true}, {"ZuboClock", true}, {"zuboclock", true},
    {"ZuboClock.exe", true}, {"zuboclock.EXE", true}, {"skins", true}, {"Skins", true}, {"ZuboClockData", true},
    {"zuboclockdata", true}, {".hidden", true}, {"Main.bmp", true}, {"\xc3\xa9t\xc3\xa9", true},
    {"x\\y", false}, {"\xff\xfe", false},
    {"a-name-long-enough-that-a-few-of-them-fill-the-clock's-path-buffers-long-before-the-tree-gets-deep-."
     "------------------------------------",
     true},
};
inline constexpr std::size_t kNameCount = sizeof kNames / sizeof kNames[0];

// The index of a name of the list (0 for one that is not in it).
inline std::uint8_t NameIndex(const char* text) {
    for (std::size_t k = 0; k < kNameCount; ++k) {
        if (std::strcmp(kNames[k].text, text) == 0) return static_cast<std::uint8_t>(k);
    }
    return 0;
}

}  // namespace zubo::fuzz::tree
