#pragma once
// The rule that closes a zone file: a standard offset and, where the zone keeps summer time, the
// yearly dates and times at which it starts and ends (the TZ string form, as in "CET-1CEST,M3.5.0,M10.5.0/3").
#include <cstdint>
#include <optional>
#include <string_view>

namespace zubo::device {

// A day of a year: month m, week w (5 is the last), weekday d ("Mm.w.d"); day n counting
// 29 February ("n"); or day n of 1 ... 365 never counting 29 February ("Jn").
struct RuleDay {
    enum class Kind { MonthWeekDay, ZeroBasedDay, JulianDay };
    Kind kind = Kind::MonthWeekDay;
    int month = 0;
    int week = 0;
    int day = 0;  // the weekday (0 = Sunday), or the day number
    std::int32_t secondsIntoDay = 7200;  // local time of the change; may be negative or past 24 h
};

struct ZoneRule {
    std::int32_t standardOffset = 0;  // seconds east of UTC
    std::optional<std::int32_t> summerOffset;
    RuleDay summerStart;  // in local standard time
    RuleDay summerEnd;    // in local summer time

    // The offset from UTC at the instant utcSeconds.
    std::int32_t OffsetAt(std::int64_t utcSeconds) const;
};

// Reads a TZ rule string; nullopt when it is not one.
std::optional<ZoneRule> ParseZoneRule(std::string_view text);

}  // namespace zubo::device
