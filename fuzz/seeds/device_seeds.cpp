// Device trees for the program-file search and the skin list, and offered-skins lists.
#include <cstdint>
#include <initializer_list>
#include <string>
#include <utility>

#include "fuzz/device_tree_input.h"
#include "fuzz/seeds/seeds.h"

namespace zubo::fuzz {
namespace {

using namespace tree;

Bytes Tree(std::initializer_list<std::pair<Step, const char*>> entries) {
    Bytes bytes;
    for (const auto& [step, name] : entries) bytes.insert(bytes.end(), {step, NameIndex(name)});
    return bytes;
}

std::uint8_t LinkTo(const char* name) { return static_cast<std::uint8_t>(kLinkTo + 8 * NameIndex(name)); }

}  // namespace

void WriteDeviceTreeSeeds(const std::filesystem::path& folder) {
    // The default device's layout, with a folder and a hidden one searched before it.
    WriteSeed(folder, "installed",
              Tree({{kFolder, "B"}, {kFile, "Main.bmp"}, {kUp, ""}, {kFolder, ".hidden"}, {kFile, "ZuboClock.exe"},
                    {kUp, ""}, {kFolder, "ZuboClock"}, {kFile, "ZuboClock.exe"}, {kFolder, "skins"},
                    {kFile, "ZuboClockData"}, {kFolder, "a"}, {kUp, ""}, {kFolder, "c d"}, {kUp, ""},
                    {kFolder, ".hidden"}, {kUp, ""}, {kFile, "b"}, {kLinkUp, "Skins"}}));
    // Links that loop, names that differ only in case, a skins folder and choice file found so.
    WriteSeed(folder, "links",
              Tree({{kLinkSelf, "a"}, {kLinkRoot, "B"}, {kFolder, "b"}, {kLinkUp, "ZuboClock"}, {kFolder, "zuboclock"},
                    {kFile, "zuboclock.EXE"}, {kFile, "ZuboClock.exe"}, {kFolder, "Skins"}, {kFile, "zuboclockdata"},
                    {kLinkSelf, "\xc3\xa9t\xc3\xa9"}, {kFolder, "B"}}));
    Bytes dangling = Tree({{kFolder, "ZuboClock"}, {kFile, "c d"}, {kFolder, "skins"}});
    dangling.insert(dangling.end(), {LinkTo("c d"), NameIndex("ZuboClockData"), LinkTo("b"), NameIndex("a")});
    WriteSeed(folder, "fallback-folder", dangling);
    // The program file in folders of long names, three deep (its paths fit) and four deep (they do not).
    const char* const kLong = kNames[kNameCount - 1].text;
    for (int depth : {3, 4}) {
        Bytes deep;
        for (int k = 0; k < depth; ++k) deep.insert(deep.end(), {kFolder, NameIndex(kLong)});
        for (std::uint8_t byte : Tree({{kFile, "ZuboClock.exe"}, {kFolder, "skins"}, {kFile, "ZuboClockData"}, {kFolder, "a"}})) {
            deep.push_back(byte);
        }
        WriteSeed(folder, "deep-" + std::to_string(depth), deep);
    }
}

void WriteDeviceTemplateSeeds(const std::filesystem::path& folder) {
    // A flags byte (new device, the user's own files in the template skins' folders), then the list.
    const std::pair<std::uint8_t, const char*> seeds[] = {
        {0, "Classic\nMidnight\n"}, {1, ""}, {2, "Sunrise\n\n\nClassic"}, {14, "Classic\nMidnight\nSunrise\n"},
        {0, "Classic\r\nMine\r\n"}, {5, "Midnight\nMidnight\n../../elsewhere\n"},
    };
    int k = 0;
    for (const auto& [flags, list] : seeds) {
        Bytes bytes{flags};
        for (const char* c = list; *c; ++c) bytes.push_back(static_cast<std::uint8_t>(*c));
        WriteSeed(folder, "offered-" + std::to_string(k++), bytes);
    }
}

}  // namespace zubo::fuzz
