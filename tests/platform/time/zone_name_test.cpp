/*
 * Checks which zone names IsKnownZone accepts: files in the zone folder, and POSIX strings that
 * describe a zone without any file. The answer depends on TZDIR, which belongs to the whole
 * process, so the tests set it through a guard object that puts the old value back.
 */
#include "platform/time/zone_name.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>

#include "tests/platform/time/compiled_zone.h"

namespace zubo::device {
namespace {

namespace fs = std::filesystem;

// TZDIR for the life of the object; unset (the default folder) when value is null.
class ScopedZoneFolder {
public:
    explicit ScopedZoneFolder(const char* value) {
        // Copied into a string, because the pointer from getenv may not survive the setenv that
        // follows.
        if (const char* old = std::getenv("TZDIR")) old_ = old;
        if (value) setenv("TZDIR", value, 1); else unsetenv("TZDIR");
    }
    ~ScopedZoneFolder() {
        if (old_) setenv("TZDIR", old_->c_str(), 1); else unsetenv("TZDIR");
    }

private:
    // Empty when TZDIR was not set, which differs from set to an empty string; the destructor then
    // unsets it again.
    std::optional<std::string> old_;
};

// POSIX offsets count westward, so IST-5:30 is five and a half hours ahead of UTC. Angle brackets
// allow digits and signs in an abbreviation, and week 5 in a rule means the last one of the month.
TEST(ZoneName, ZoneFilesOfTheDefaultFolderAndPosixStrings) {
    const ScopedZoneFolder folder(nullptr);
    for (const char* name : {"UTC", "Europe/Berlin", ":Europe/Berlin", "EST5EDT", "IST-5:30", "<+0545>-5:45",
                             "EST5EDT,M3.2.0,M11.1.0", "CET-1CEST,M3.5.0,M10.5.0/3", "NZST-12NZDT-13,M9.5.0,M4.1.0/3",
                             "AAA+3BBB2,J60/2:30,300/-1", "<-03>3<-02>,M3.5.0/-2,M10.5.0/-1", ":IST-5:30", "XXX-24"}) {
        EXPECT_TRUE(IsKnownZone(name)) << name;
    }
}

// Several strings lie just past a limit: 25 hours where 24 passes above, month 13, week 6, weekday
// 7, minute 60, and J0, as J days count from 1.
TEST(ZoneName, NamesOutsideTheFolderAndBrokenStringsAreRefused) {
    const ScopedZoneFolder folder(nullptr);
    for (const char* name : {"Mars/Olympus", "", ":", "/usr/share/zoneinfo/UTC", ":/etc/localtime", "../../etc/passwd",
                             "../zoneinfo/UTC", "Etc/../UTC", "./UTC", "Europe", "Europe/", "zone.tab", "UTC\n", "IST",
                             "IST-25", "AB5", "<AB>5", "EST5EDT,M3.2.0", "EST5EDT,M13.2.0,M11.1.0", "EST5EDT,M3.6.0,M11.1.0",
                             "EST5EDT,M3.2.7,M11.1.0", "EST5EDT,J0,J365", "EST5EDT,M3.2.0,M11.1.0junk", "EST5:60",
                             "EST5EDT,M3.2.0/168,M11.1.0", "EST5EDT4,"}) {
        EXPECT_FALSE(IsKnownZone(name)) << name;
    }
}

TEST(ZoneName, TzdirNamesTheFolderOfZoneFiles) {
    // The process id keeps test programs that run at the same time out of each other's folder.
    const fs::path folder = fs::temp_directory_path() / ("zubo_zone_name_" + std::to_string(getpid()));
    fs::remove_all(folder);
    fs::create_directories(folder);
    const fs::path zones = test::CompileTestZone(folder);
    ASSERT_FALSE(zones.empty()) << "zic could not compile the test zone";
    // A link out of the folder, and a file inside it that is no zone file.
    fs::create_symlink("/usr/share/zoneinfo/UTC", zones / "Outside");
    std::ofstream(zones / "notes.txt") << "Test/Quarter\n";
    {
        const ScopedZoneFolder tzdir(zones.c_str());
        EXPECT_TRUE(IsKnownZone("Test/Quarter"));
        EXPECT_TRUE(IsKnownZone("IST-5:30"));
        for (const char* name : {"Europe/Berlin", "UTC", "Outside", "notes.txt", "Test"}) EXPECT_FALSE(IsKnownZone(name)) << name;
    }
    // The guard's block has ended, so the same name is looked up in the earlier folder and must
    // now fail.
    EXPECT_FALSE(IsKnownZone("Test/Quarter"));
    fs::remove_all(folder);
}

}  // namespace
}  // namespace zubo::device
