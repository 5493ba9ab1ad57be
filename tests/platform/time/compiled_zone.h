#pragma once
// A zone folder of its own for tests: one zone, "Test/Quarter" at UTC+5:45, compiled by zic.
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

namespace zubo::test {

// The zone compiler, which Debian keeps in /usr/sbin, outside an ordinary user's PATH; empty when
// there is none.
inline std::string ZoneCompiler() {
    for (const char* candidate : {"/usr/sbin/zic", "/usr/bin/zic", "/sbin/zic"}) {
        if (access(candidate, X_OK) == 0) return candidate;
    }
    return {};
}

// Compiles the zone into folder / "zones" and returns that folder; empty when zic fails.
inline std::filesystem::path CompileTestZone(const std::filesystem::path& folder) {
    const std::filesystem::path source = folder / "zone.txt";
    const std::filesystem::path zones = folder / "zones";
    std::ofstream(source) << "Zone\tTest/Quarter\t5:45\t-\t%z\n";
    const std::string command = ZoneCompiler() + " -d '" + zones.string() + "' '" + source.string() + "'";
    if (ZoneCompiler().empty() || std::system(command.c_str()) != 0) return {};
    return zones;
}

}  // namespace zubo::test
