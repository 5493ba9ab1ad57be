#include "platform/time/time_zone.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

namespace zubo::device {
namespace {

TEST(TimeZone, LocalTimeOfAUtcInstant) {
    const struct Case {
        const char* zone;
        std::int64_t utc;  // seconds since 1970, UTC
        std::int32_t offset;
    } cases[] = {
        {"UTC", 1717243200, 0},                      // 2024-06-01 12:00:00
        {"Asia/Kolkata", 1717243200, 19800},         // +5:30
        {"Europe/Berlin", 1711846799, 3600},         // 2024-03-31 00:59:59, a second before summer time
        {"Europe/Berlin", 1711846800, 7200},         // 01:00:00, summer time from 03:00 local
        {"Europe/Berlin", 1729990799, 7200},         // 2024-10-27 00:59:59, the last second of it
        {"Europe/Berlin", 1729990800, 3600},         // 01:00:00, back to 02:00 local
        {"Europe/Berlin", -2524521600, 3208},        // 1890, local mean time before the first change
        {"Europe/Berlin", 2216249999, 3600},         // 2040, past the file's list of changes
        {"Europe/Berlin", 2216250000, 7200},
        {"Australia/Sydney", 2525817600, 39600},     // January 2050: summer across the turn of the year
        {"Australia/Sydney", 2532527999, 39600},     // 2050-04-02 15:59:59
        {"Australia/Sydney", 2532528000, 36000},
        {"America/Nuuk", 2847661199, -7200},         // 2060-03-28 00:59:59: a change at -1:00 local
        {"America/Nuuk", 2847661200, -3600},
    };
    for (const Case& c : cases) {
        const std::optional<TimeZone> zone = TimeZone::Load(c.zone);
        ASSERT_TRUE(zone) << c.zone;
        EXPECT_EQ(zone->OffsetAt(c.utc), c.offset) << c.zone << " at " << c.utc;
        EXPECT_EQ(zone->LocalSecondsAt(c.utc), c.utc + c.offset) << c.zone << " at " << c.utc;
    }
}

TEST(TimeZone, NamesOutsideTheDatabaseAreRefused) {
    for (const char* name : {"Mars/Olympus", "", "/usr/share/zoneinfo/UTC", "../zoneinfo/UTC", "Etc/../UTC",
                             "./UTC", "Europe", "Europe/", "zone.tab", "UTC\n"}) {
        EXPECT_FALSE(TimeZone::Load(name)) << name;
    }
}

TEST(TimeZone, ATruncatedZoneFileIsRefused) {
    std::ifstream in("/usr/share/zoneinfo/Europe/Berlin", std::ios::binary);
    const std::string bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    ASSERT_TRUE(ParseZoneFile(bytes));
    for (const std::size_t size : {std::size_t{0}, std::size_t{43}, std::size_t{44}, bytes.size() / 2, bytes.size() - 2}) {
        EXPECT_FALSE(ParseZoneFile(bytes.substr(0, size))) << size;
    }
}

}  // namespace
}  // namespace zubo::device
