// Hostile device paths and search patterns: ResolveDevicePath must stay inside the device folder,
// and a FindFirstFileW search must list, end and refuse its handle once closed.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include <fuzzer/FuzzedDataProvider.h>

#include "fuzz/fuzz_device.h"
#include "platform/api/files.h"

namespace {

using zubo::fuzz::Require;

constexpr int kMostEntries = 1000;

// A small device tree with folders, files, a hidden entry, mixed case and a name in UTF-8.
const zubo::fuzz::FuzzDevice& Device() {
    static const zubo::fuzz::FuzzDevice device;
    static const bool made = [] {
        const std::uint8_t x[] = {'x'};
        for (const char* file : {"My Documents/ZuboClock/ZuboClock.exe", "My Documents/ZuboClock/skins/Classic/Main.bmp",
                                 "My Documents/ZuboClock/skins/ZuboClockData", "My Documents/.hidden/a.txt",
                                 "My Documents/\xc3\x9c" "ber/Gr\xc3\xbc\xc3\x9f" "e.bmp", "Windows/gxinfo.txt"}) {
            device.Write(file, x, sizeof x);
        }
        return true;
    }();
    (void)made;
    return device;
}

void CheckResolved(std::string_view devicePath) {
    const std::optional<std::string> host = zubo::device::ResolveDevicePath(devicePath);
    Require(!host || devicePath.find('\0') == std::string_view::npos, "a path with a NUL names nothing");
    if (!host) return;
    // The folder itself resolves to the empty path.
    const std::string inside = host->empty() ? std::string("/") : "/" + *host + "/";
    Require(!host->starts_with("/"), "a device path resolves inside the device folder");
    Require(inside.find("/../") == std::string::npos && inside.find("/./") == std::string::npos &&
                inside.find("//") == std::string::npos,
            "a resolved path climbs nowhere");
}

void CheckSearch(const std::wstring& pattern) {
    zubo::WIN32_FIND_DATAW entry{};
    const zubo::HANDLE search = zubo::FindFirstFileW(pattern.c_str(), &entry);
    if (search == zubo::INVALID_HANDLE_VALUE) return;
    int entries = 1;
    do {
        const std::wstring_view name(entry.cFileName);
        Require(name.size() < zubo::MAX_PATH && name != L"." && name != L".." && name.find(L'\\') == std::wstring_view::npos,
                "an entry is a name of its own");
    } while (entries++ < kMostEntries && zubo::FindNextFileW(search, &entry));
    Require(zubo::FindClose(search), "a live search closes");
    Require(!zubo::FindNextFileW(search, &entry) && !zubo::FindClose(search), "a closed search is refused");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    Device();
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    CheckResolved(text);
    // The same bytes as a wide pattern: two bytes to a character, so that any character can occur.
    FuzzedDataProvider input(data, size);
    std::wstring pattern;
    while (input.remaining_bytes() > 0) pattern.push_back(static_cast<wchar_t>(input.ConsumeIntegral<std::uint16_t>()));
    CheckSearch(pattern);
    return 0;
}
