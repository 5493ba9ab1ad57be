/*
 * Reads a TZ rule string into a ZoneRule and works out from it which of the two offsets holds at
 * an instant. Parsing is one pass from left to right over a shared position; a part that fails may
 * leave the position moved, so the first failure ends the parse. The lookup picks the year, turns
 * both yearly changes into UTC instants and tests which side of them the given instant lies on.
 */
#include "platform/time/zone_rule.h"

#include <cctype>
#include <chrono>

namespace zubo::device {

namespace {

constexpr std::int64_t kSecondsPerDay = 86400;

std::int64_t DayStart(int year, const RuleDay& day);
std::int64_t DaysSince1970(const std::chrono::year_month_day& date);

// Reads a TZ rule string from left to right.
class RuleReader {
public:
    explicit RuleReader(std::string_view text) : text_(text) {}

    bool AtEnd() const { return at_ == text_.size(); }
    bool Next(char c) const { return !AtEnd() && text_[at_] == c; }
    bool Take(char c) {
        if (!Next(c)) return false;
        ++at_;
        return true;
    }
    // A zone abbreviation: three or more letters, or any letters, digits and signs inside < >.
    bool Name() {
        const std::size_t start = at_;
        if (Take('<')) {
            while (!AtEnd() && (std::isalnum(static_cast<unsigned char>(text_[at_])) || Next('+') || Next('-'))) ++at_;
            // The count includes the '<', so at least three characters must stand inside: "<+03>"
            // has reached 4 when '>' is due.
            return at_ - start >= 4 && Take('>');
        }
        while (!AtEnd() && std::isalpha(static_cast<unsigned char>(text_[at_]))) ++at_;
        return at_ - start >= 3;
    }
    // [+|-]hh[:mm[:ss]] in seconds, hours up to 167.
    std::optional<std::int32_t> Time() {
        const bool negative = Take('-');
        if (!negative) Take('+');
        const std::optional<int> hours = Number(167);
        if (!hours) return std::nullopt;
        std::int32_t seconds = *hours * 3600;
        // Minutes and then seconds, each optional: "5:30" gives 18000 + 1800 = 19800.
        for (const int scale : {60, 1}) {
            if (!Take(':')) break;
            const std::optional<int> part = Number(59);
            if (!part) return std::nullopt;
            seconds += *part * scale;
        }
        // The sign covers the whole time, so "-3:30" is -12600 and not three hours back and thirty
        // minutes on.
        return negative ? -seconds : seconds;
    }
    // Mm.w.d, Jn or n, then an optional /time.
    bool Day(RuleDay& day) {
        std::optional<int> month, week, weekday, number;
        if (Take('M')) {
            month = Number(12);
            week = Take('.') ? Number(5) : std::nullopt;
            weekday = Take('.') ? Number(6) : std::nullopt;
            if (!month || *month < 1 || !week || *week < 1 || !weekday) return false;
            // Replaces the whole day, with 02:00 as the time unless a /time follows.
            day = {RuleDay::Kind::MonthWeekDay, *month, *week, *weekday, 7200};
        } else if (Take('J')) {
            number = Number(365);
            if (!number || *number < 1) return false;
            day = {RuleDay::Kind::JulianDay, 0, 0, *number, 7200};
        } else {
            number = Number(365);
            if (!number) return false;
            day = {RuleDay::Kind::ZeroBasedDay, 0, 0, *number, 7200};
        }
        if (Take('/')) {
            const std::optional<std::int32_t> time = Time();
            if (!time) return false;
            day.secondsIntoDay = *time;
        }
        return true;
    }

private:
    std::optional<int> Number(int largest) {
        int value = 0;
        const std::size_t start = at_;
        // Three digits at most keep the value from overflowing; a fourth stays unread, so "0167"
        // reads as 16 with the 7 left over.
        while (!AtEnd() && std::isdigit(static_cast<unsigned char>(text_[at_])) && at_ - start < 3) {
            value = value * 10 + (text_[at_++] - '0');
        }
        if (at_ == start || value > largest) return std::nullopt;
        return value;
    }

    std::string_view text_;
    std::size_t at_ = 0;
};

}  // namespace

std::optional<ZoneRule> ParseZoneRule(std::string_view text) {
    RuleReader reader(text);
    ZoneRule rule;
    if (!reader.Name()) return std::nullopt;
    const std::optional<std::int32_t> standard = reader.Time();
    if (!standard) return std::nullopt;
    // The string counts hours west of UTC; the rule keeps seconds east.
    rule.standardOffset = -*standard;
    if (reader.AtEnd()) return rule;
    if (!reader.Name()) return std::nullopt;
    // One hour ahead unless an offset follows the name: "CET-1CEST" gives 3600 and 7200.
    rule.summerOffset = rule.standardOffset + 3600;
    if (!reader.AtEnd() && !reader.Next(',')) {
        const std::optional<std::int32_t> summer = reader.Time();
        if (!summer) return std::nullopt;
        rule.summerOffset = -*summer;
    }
    // Without dates the summer time follows the US rules, as the C library assumes.
    rule.summerStart = {RuleDay::Kind::MonthWeekDay, 3, 2, 0, 7200};
    rule.summerEnd = {RuleDay::Kind::MonthWeekDay, 11, 1, 0, 7200};
    if (reader.AtEnd()) return rule;
    if (!reader.Take(',') || !reader.Day(rule.summerStart) || !reader.Take(',') ||
        !reader.Day(rule.summerEnd) || !reader.AtEnd()) {
        return std::nullopt;
    }
    return rule;
}

std::int32_t ZoneRule::OffsetAt(std::int64_t utcSeconds) const {
    if (!summerOffset) return standardOffset;
    // The year is that of local standard time: 23:30 UTC on 31 December is already the new year at
    // +1 hour. Rounding down keeps instants before 1970 on their own day, so second -1 falls on
    // day -1.
    const auto localDay = std::chrono::floor<std::chrono::days>(
        std::chrono::sys_seconds(std::chrono::seconds(utcSeconds + standardOffset)));
    const int year = static_cast<int>(std::chrono::year_month_day(localDay).year());
    // Each change is given in the local time in force just before it, so the start subtracts the
    // standard offset and the end the summer one. For "CET-1CEST,M3.5.0,M10.5.0/3" both come out
    // at 01:00 UTC: 2 - 1 and 3 - 2.
    const std::int64_t start = DayStart(year, summerStart) + summerStart.secondsIntoDay - standardOffset;
    const std::int64_t end = DayStart(year, summerEnd) + summerEnd.secondsIntoDay - *summerOffset;
    // South of the equator summer time spans the turn of the year: it holds outside end ... start.
    const bool summer = start < end ? (utcSeconds >= start && utcSeconds < end)
                                    : !(utcSeconds >= end && utcSeconds < start);
    // The start itself counts as summer and the end no longer does. If both fall on the same
    // instant, the second form is true throughout.
    return summer ? *summerOffset : standardOffset;
}

namespace {

// The instant at which the rule's day begins in the year, counted as if local time were UTC.
std::int64_t DayStart(int year, const RuleDay& day) {
    using namespace std::chrono;
    const year_month_day newYear{std::chrono::year(year), January, std::chrono::day(1)};
    std::int64_t days = DaysSince1970(newYear);
    switch (day.kind) {
        case RuleDay::Kind::JulianDay:
            // Day 60 is 1 March in every year: in a leap year the extra day steps over 29
            // February, while day 59 stays 28 February.
            days += day.day - 1 + (newYear.year().is_leap() && day.day >= 60 ? 1 : 0);
            break;
        case RuleDay::Kind::ZeroBasedDay:
            // Here 59 is 1 March in a common year and 29 February in a leap year; 365 in a common
            // year runs on to the next 1 January.
            days += day.day;
            break;
        case RuleDay::Kind::MonthWeekDay: {
            const year_month_day first{std::chrono::year(year), month(static_cast<unsigned>(day.month)), std::chrono::day(1)};
            const int firstWeekday = static_cast<int>(weekday(sys_days(first)).c_encoding());
            // The first such weekday of the month, then whole weeks on. M3.2.0 in 2024, when 1
            // March is a Friday (5): 1 + 2 + 7 = 10 March.
            int dayOfMonth = 1 + (day.day - firstWeekday + 7) % 7 + 7 * (day.week - 1);
            // Week 5 may run past the month's end and then steps back a week: M10.5.0 in 2024
            // gives 1 + 5 + 28 = 34, beyond 31, so 27 October.
            const int length = static_cast<int>(static_cast<unsigned>(
                year_month_day_last(first.year(), month_day_last(first.month())).day()));
            while (dayOfMonth > length) dayOfMonth -= 7;
            // Counted from the first of the month, so the New Year's count above is replaced, not
            // added to.
            days = DaysSince1970(first) + dayOfMonth - 1;
            break;
        }
    }
    return days * kSecondsPerDay;
}

std::int64_t DaysSince1970(const std::chrono::year_month_day& date) {
    return std::chrono::sys_days(date).time_since_epoch().count();
}

}  // namespace

}  // namespace zubo::device
