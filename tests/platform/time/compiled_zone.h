#pragma once
// Zone folders of a test's own, compiled by zic: "Test/Quarter" at UTC+5:45, or any zone source.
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

// Compiles the zone source (and the leap seconds, when given, as zic's -L takes them) into
// folder / zonesName and returns that folder; empty when zic fails.
inline std::filesystem::path CompileZones(const std::filesystem::path& folder, const std::string& zonesName,
                                          const std::string& source, const std::string& leapSeconds = "") {
    const std::filesystem::path sourceFile = folder / (zonesName + ".txt");
    const std::filesystem::path leapFile = folder / (zonesName + ".leap");
    const std::filesystem::path zones = folder / zonesName;
    std::ofstream(sourceFile) << source;
    std::string command = ZoneCompiler() + " -d '" + zones.string() + "'";
    if (!leapSeconds.empty()) {
        std::ofstream(leapFile) << leapSeconds;
        command += " -L '" + leapFile.string() + "'";
    }
    command += " '" + sourceFile.string() + "'";
    if (ZoneCompiler().empty() || std::system(command.c_str()) != 0) return {};
    return zones;
}

// Compiles the zone into folder / "zones" and returns that folder; empty when zic fails.
inline std::filesystem::path CompileTestZone(const std::filesystem::path& folder) {
    return CompileZones(folder, "zones", "Zone\tTest/Quarter\t5:45\t-\t%z\n");
}

}  // namespace zubo::test
