/*
 * Turns a zone's name, or the bytes of its TZif file, into a table of instants and offsets, and
 * finds in it the offset that holds at a given instant. Loading checks the name as text, then the
 * resolved path, and then walks the bytes with one running position: header, data, for later
 * versions a second header and data, and last the closing rule. A failure at any step gives
 * nullopt, so a half-filled zone is not handed out. The lookup relies on transitions_ being
 * strictly ascending and as long as offsetsAfter_, which ReadData sees to.
 */
#include "platform/time/time_zone.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>

namespace zubo::device {

namespace {

constexpr const char* kZoneFolder = "/usr/share/zoneinfo";
constexpr std::size_t kHeaderBytes = 44;
// Zone files are a few kilobytes; anything far larger is not one.
constexpr std::uintmax_t kLargestZoneFile = 1 << 20;

bool IsZoneName(const std::string& name);
std::optional<std::string> ReadZoneFile(const std::string& name);

// The counts of a zone file's header, in the order the file gives them.
struct ZoneCounts {
    // ReadHeader fills these by position, so their order must stay that of the file.
    std::uint32_t utIndicators, standardIndicators, leapSeconds, transitions, types, abbreviationBytes;

    std::size_t DataBytes(std::size_t timeBytes) const {
        // A transition takes its time plus one index byte, and a type takes six bytes. With 4-byte
        // times, 2 transitions, 2 types and 8 abbreviation bytes make 8 + 2 + 12 + 8 = 30.
        return transitions * timeBytes + transitions + types * 6 + abbreviationBytes +
               leapSeconds * (timeBytes + 4) + standardIndicators + utIndicators;
    }
};

std::optional<ZoneCounts> ReadHeader(const std::string& bytes, std::size_t at);
std::int64_t BigEndian(const std::string& bytes, std::size_t at, std::size_t size);
bool ReadData(const std::string& bytes, std::size_t at, const ZoneCounts& counts, std::size_t timeBytes,
              std::vector<std::int64_t>& transitions, std::vector<std::int32_t>& offsetsAfter,
              std::int32_t& offsetBeforeFirst);

}  // namespace

std::optional<TimeZone> TimeZone::Load(const std::string& name) {
    if (!IsZoneName(name)) return std::nullopt;
    const std::optional<std::string> bytes = ReadZoneFile(name);
    if (!bytes) return std::nullopt;
    return ParseZoneFile(*bytes);
}

std::int32_t TimeZone::OffsetAt(std::int64_t utcSeconds) const {
    // Finds the first transition later than the instant, so one that falls exactly on it already
    // counts. With transitions 100 and 200, the instant 100 takes offsetsAfter_[0], while 99 takes
    // offsetBeforeFirst_.
    const auto after = std::upper_bound(transitions_.begin(), transitions_.end(), utcSeconds);
    // Tested before the begin() case: in a zone without transitions begin and end are the same,
    // and its rule must win over offsetBeforeFirst_.
    if (after == transitions_.end() && ruleAfterLast_) return ruleAfterLast_->OffsetAt(utcSeconds);
    if (after == transitions_.begin()) return offsetBeforeFirst_;
    return offsetsAfter_[static_cast<std::size_t>(after - transitions_.begin() - 1)];
}

std::optional<TimeZone> ParseZoneFile(const std::string& bytes) {
    // A header that was read means at least 44 bytes, so bytes[4] below exists.
    std::optional<ZoneCounts> counts = ReadHeader(bytes, 0);
    if (!counts) return std::nullopt;
    TimeZone zone;
    std::size_t at = kHeaderBytes;
    std::size_t timeBytes = 4;
    // Version 2 and later repeat the data with 64-bit times after the first block, then a rule.
    if (bytes[4] >= '2') {
        // The first block is skipped by the counts of its own header; the second header brings its
        // own.
        at += counts->DataBytes(4);
        counts = ReadHeader(bytes, at);
        if (!counts) return std::nullopt;
        at += kHeaderBytes;
        timeBytes = 8;
    }
    if (!ReadData(bytes, at, *counts, timeBytes, zone.transitions_, zone.offsetsAfter_, zone.offsetBeforeFirst_)) {
        return std::nullopt;
    }
    at += counts->DataBytes(timeBytes);
    // The rule stands between two newlines. Nothing between them leaves the zone without a rule,
    // and its last offset then holds on.
    if (timeBytes == 8 && at < bytes.size() && bytes[at] == '\n') {
        const std::size_t end = bytes.find('\n', at + 1);
        if (end == std::string::npos) return std::nullopt;
        if (end > at + 1) {
            zone.ruleAfterLast_ = ParseZoneRule(std::string_view(bytes).substr(at + 1, end - at - 1));
            if (!zone.ruleAfterLast_) return std::nullopt;
        }
    }
    return zone;
}

namespace {

// A relative name of plain components that cannot climb out of the zone folder.
bool IsZoneName(const std::string& name) {
    // Joining an absolute name to the folder would drop the folder.
    if (name.empty() || name.front() == '/') return false;
    for (const std::filesystem::path& part : std::filesystem::path(name)) {
        if (part == ".." || part == "." || part.empty()) return false;
    }
    return name.back() != '/';
}

// The bytes of the zone's file, when it is a regular file that really lies inside the zone folder.
std::optional<std::string> ReadZoneFile(const std::string& name) {
    std::error_code error;
    const std::filesystem::path folder = std::filesystem::canonical(kZoneFolder, error);
    if (error) return std::nullopt;
    // Resolves links, so that the comparison below sees where the file really lies; a missing file
    // is an error here.
    const std::filesystem::path file = std::filesystem::canonical(folder / name, error);
    if (error || !std::filesystem::is_regular_file(file, error)) return std::nullopt;
    // Compares whole components, so a sibling folder such as zoneinfo2 does not pass as zoneinfo.
    const auto [inside, rest] = std::mismatch(folder.begin(), folder.end(), file.begin(), file.end());
    // If the size cannot be read, file_size returns the largest value, which is refused as well.
    if (inside != folder.end() || std::filesystem::file_size(file, error) > kLargestZoneFile) return std::nullopt;
    std::ifstream in(file, std::ios::binary);
    std::string bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    if (!in && !in.eof()) return std::nullopt;
    return bytes;
}

std::optional<ZoneCounts> ReadHeader(const std::string& bytes, std::size_t at) {
    // The size is tested first because compare throws when at lies past the end, as it may after
    // the skipped block.
    if (bytes.size() < at + kHeaderBytes || bytes.compare(at, 4, "TZif") != 0) return std::nullopt;
    std::uint32_t values[6];
    for (std::size_t i = 0; i < 6; ++i) values[i] = static_cast<std::uint32_t>(BigEndian(bytes, at + 20 + 4 * i, 4));
    const ZoneCounts counts{values[0], values[1], values[2], values[3], values[4], values[5]};
    // Each count is bounded by the file's size, so the sums below cannot overflow.
    for (const std::uint32_t value : values) {
        if (value > bytes.size()) return std::nullopt;
    }
    // ReadData takes type 0 for the time before the first transition, so one type must exist.
    if (counts.types == 0) return std::nullopt;
    return counts;
}

// A signed big-endian number of 4 or 8 bytes.
std::int64_t BigEndian(const std::string& bytes, std::size_t at, std::size_t size) {
    std::uint64_t value = 0;
    // Without the cast to an unsigned byte, a char of 0x80 or more could extend its sign over the
    // higher bytes.
    for (std::size_t i = 0; i < size; ++i) value = value << 8 | static_cast<std::uint8_t>(bytes[at + i]);
    // Narrowing first keeps the sign: 0xFFFFF1F0 becomes -3600.
    if (size == 4) return static_cast<std::int32_t>(static_cast<std::uint32_t>(value));
    return static_cast<std::int64_t>(value);
}

bool ReadData(const std::string& bytes, std::size_t at, const ZoneCounts& counts, std::size_t timeBytes,
              std::vector<std::int64_t>& transitions, std::vector<std::int32_t>& offsetsAfter,
              std::int32_t& offsetBeforeFirst) {
    // This one test covers each read below, as BigEndian checks no bounds itself.
    if (bytes.size() < at + counts.DataBytes(timeBytes)) return false;
    // Times come first, then the index bytes, then the types: with at 44 and three 4-byte times,
    // the indices begin at 56 and the types at 59.
    const std::size_t indices = at + counts.transitions * timeBytes;
    const std::size_t types = indices + counts.transitions;
    const auto offsetOfType = [&](std::size_t type) {
        return static_cast<std::int32_t>(BigEndian(bytes, types + 6 * type, 4));
    };
    for (std::size_t i = 0; i < counts.transitions; ++i) {
        const auto type = static_cast<std::uint8_t>(bytes[indices + i]);
        const std::int64_t instant = BigEndian(bytes, at + i * timeBytes, timeBytes);
        // Equal or falling instants are refused because OffsetAt searches by halves. The vectors
        // may be partly filled by then; the caller drops them.
        if (type >= counts.types || (!transitions.empty() && instant <= transitions.back())) return false;
        transitions.push_back(instant);
        offsetsAfter.push_back(offsetOfType(type));
    }
    // Before the first transition the zone keeps its first type.
    offsetBeforeFirst = offsetOfType(0);
    return true;
}

}  // namespace

}  // namespace zubo::device
