/*
 * Decides whether a TZ value names a zone, trying it first as a file under the zone folder and
 * then as a POSIX zone string. Of the file only the place, the kind and the first four bytes are
 * looked at, so a file accepted here may still fail to parse.
 */
#include "platform/time/zone_name.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "platform/time/posix_zone_string.h"

namespace zubo::device {

namespace {

constexpr const char* kDefaultZoneFolder = "/usr/share/zoneinfo";

bool IsZoneFile(const std::string& name);
bool IsPlainRelativeName(const std::string& name);

}  // namespace

bool IsKnownZone(const std::string& name) {
    const std::string zone = name.starts_with(':') ? name.substr(1) : name;
    // A lone ":" ends here too; front() and back() in IsPlainRelativeName need at least one
    // character.
    if (zone.empty()) return false;
    return IsZoneFile(zone) || IsPosixZoneString(zone);
}

namespace {

// A regular file beginning with the zone files' magic "TZif" that really lies inside the folder.
bool IsZoneFile(const std::string& name) {
    if (!IsPlainRelativeName(name)) return false;
    std::error_code error;
    const std::filesystem::path folder = std::filesystem::canonical(ZoneFolder(), error);
    if (error) return false;
    const std::filesystem::path file = std::filesystem::canonical(folder / name, error);
    if (error || !std::filesystem::is_regular_file(file, error)) return false;
    // Both paths are resolved by now, so a link that leads out of the folder differs in some
    // component.
    const auto [inside, rest] = std::mismatch(folder.begin(), folder.end(), file.begin(), file.end());
    if (inside != folder.end()) return false;
    char magic[4] = {};
    std::ifstream in(file, std::ios::binary);
    // A file shorter than four bytes fails the read.
    return in.read(magic, sizeof magic) && std::equal(magic, magic + 4, "TZif");
}

// Plain components that cannot climb out of the zone folder.
bool IsPlainRelativeName(const std::string& name) {
    if (name.front() == '/' || name.back() == '/') return false;
    for (const std::filesystem::path& part : std::filesystem::path(name)) {
        if (part == ".." || part == "." || part.empty()) return false;
    }
    return true;
}

}  // namespace

std::filesystem::path ZoneFolder() {
    const char* folder = std::getenv("TZDIR");
    // An empty TZDIR counts as unset.
    return folder && *folder ? folder : kDefaultZoneFolder;
}

}  // namespace zubo::device
