#pragma once
// Time zones of the host's time-zone database: the offset from UTC that a zone has at an instant.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/time/zone_rule.h"

namespace zubo::device {

class TimeZone {
public:
    // The zone of that name under /usr/share/zoneinfo, such as "UTC" or "Europe/Berlin"; nullopt
    // when there is no such zone file or the name would lead out of that folder.
    static std::optional<TimeZone> Load(const std::string& name);

    // The zone's offset from UTC, in seconds east, at the instant utcSeconds (seconds since 1970).
    std::int32_t OffsetAt(std::int64_t utcSeconds) const;

    // The zone's local time at the instant utcSeconds, as seconds since its local 1970-01-01 00:00.
    std::int64_t LocalSecondsAt(std::int64_t utcSeconds) const { return utcSeconds + OffsetAt(utcSeconds); }

private:
    friend std::optional<TimeZone> ParseZoneFile(const std::string& bytes);

    std::vector<std::int64_t> transitions_;      // instants at which the offset changes, ascending
    std::vector<std::int32_t> offsetsAfter_;     // the offset from each transition on
    std::int32_t offsetBeforeFirst_ = 0;
    std::optional<ZoneRule> ruleAfterLast_;      // the zone file's closing rule for later instants
};

// Reads the bytes of a zone file (TZif, version 1 to 4); nullopt when they are not one.
std::optional<TimeZone> ParseZoneFile(const std::string& bytes);

}  // namespace zubo::device
