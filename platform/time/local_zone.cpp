#include "platform/time/local_zone.h"

#include <sys/stat.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <ctime>
#include <limits>
#include <optional>
#include <string>

#include "platform/core/device.h"
#include "platform/core/device_object.h"
#include "platform/time/zone_name.h"

namespace zubo::device {

namespace {

constexpr std::int64_t kNoSecond = std::numeric_limits<std::int64_t>::min();
// The zone the C library is pointed at for a moment so that it forgets the one it read: a POSIX
// string, so no file is read for it.
constexpr const char* kAsideZone = "UTC0";

// What tells a replaced zone file from the one read before.
struct FileIdentity {
    bool exists = false;
    dev_t device = 0;
    ino_t inode = 0;
    off_t size = 0;
    std::int64_t modified = 0;  // nanoseconds
    std::int64_t changed = 0;
    bool operator==(const FileIdentity&) const = default;
};

struct ZoneState {
    std::optional<std::string> tz;        // TZ as the C library last read it; empty when unset
    bool read = false;                    // whether tz was read at all
    FileIdentity file;
    std::int64_t checkedAt = kNoSecond;   // the host's monotonic second of the last look at the file
    std::int64_t second = kNoSecond;      // the instant whose local time `local` holds
    SYSTEMTIME local{};
};

ZoneState& State() { return CurrentPart<ZoneState>(DevicePart::LocalZone); }

void KeepZoneCurrent(ZoneState& state);
void UseChosenZone(ZoneState& state);
std::string ZoneFileOf(const std::optional<std::string>& tz);
FileIdentity IdentityOf(const std::string& path);
void ReadZoneAgain(const std::optional<std::string>& tz);

}  // namespace

SYSTEMTIME LocalTimeAt(std::int64_t second) {
    ZoneState& state = State();
    UseChosenZone(state);
    // The zone is looked at when a new second is asked for: a frame that reads the time costs no more.
    if (second == state.second) return state.local;
    KeepZoneCurrent(state);
    if (second == state.second) return state.local;
    const std::time_t instant = static_cast<std::time_t>(second);
    std::tm local{};
    if (!localtime_r(&instant, &local)) return state.local;
    SYSTEMTIME time{};
    time.wYear = static_cast<WORD>(local.tm_year + 1900);
    time.wMonth = static_cast<WORD>(local.tm_mon + 1);
    time.wDay = static_cast<WORD>(local.tm_mday);
    time.wDayOfWeek = static_cast<WORD>(local.tm_wday);
    time.wHour = static_cast<WORD>(local.tm_hour);
    time.wMinute = static_cast<WORD>(local.tm_min);
    // The device's clock has no 61st second.
    time.wSecond = static_cast<WORD>(std::min(local.tm_sec, 59));
    state.second = second;
    state.local = time;
    return time;
}

std::int64_t InstantOfLocalTime(int year, int month, int day, int secondOfDay) {
    KeepZoneCurrent(State());
    std::tm local{};
    local.tm_year = year - 1900;
    local.tm_mon = month - 1;
    local.tm_mday = day;
    local.tm_hour = secondOfDay / 3600;
    local.tm_min = secondOfDay / 60 % 60;
    local.tm_sec = secondOfDay % 60;
    local.tm_isdst = -1;
    return static_cast<std::int64_t>(std::mktime(&local));
}

namespace {

// Follows a change of TZ, and a replaced zone file (looked at once a second).
void KeepZoneCurrent(ZoneState& state) {
    UseChosenZone(state);
    const char* const tz = std::getenv("TZ");
    const std::int64_t now =
        std::chrono::duration_cast<std::chrono::seconds>(std::chrono::steady_clock::now().time_since_epoch()).count();
    if (!state.read || (tz ? !state.tz || *state.tz != tz : state.tz.has_value())) {
        tzset();
        state.tz = tz ? std::optional<std::string>(tz) : std::nullopt;
        state.read = true;
        state.file = IdentityOf(ZoneFileOf(state.tz));
        state.checkedAt = now;
        state.second = kNoSecond;
        return;
    }
    if (now == state.checkedAt) return;
    state.checkedAt = now;
    const FileIdentity file = IdentityOf(ZoneFileOf(state.tz));
    if (file == state.file) return;
    state.file = file;
    ReadZoneAgain(state.tz);
    state.second = kNoSecond;
}

// The C library reads the zone that --tz chose from TZ, as `date` does; without one, TZ stays the
// host's own. TZ is the process's, so it is compared rather than remembered: another device may
// have put its own zone there.
void UseChosenZone(ZoneState& state) {
    const std::string& name = CurrentSettings().timeZone;
    if (name.empty()) return;
    const char* const applied = std::getenv("TZ");
    if (applied && name == applied) return;
    setenv("TZ", name.c_str(), 1);
    state.second = kNoSecond;
}

// The file that the C library reads for TZ: the host's own zone without it, else a path, else a
// name in the zone folder; empty for none.
std::string ZoneFileOf(const std::optional<std::string>& tz) {
    if (!tz) return "/etc/localtime";
    std::string name = tz->empty() ? "Universal" : *tz;
    if (name.front() == ':') name.erase(0, 1);
    if (name.empty()) return {};
    if (name.front() == '/') return name;
    return (ZoneFolder() / name).string();
}

FileIdentity IdentityOf(const std::string& path) {
    struct stat status {};
    if (path.empty() || stat(path.c_str(), &status) != 0) return {};
    constexpr std::int64_t kBillion = 1000000000;
    return {true,
            status.st_dev,
            status.st_ino,
            status.st_size,
            status.st_mtim.tv_sec * kBillion + status.st_mtim.tv_nsec,
            status.st_ctim.tv_sec * kBillion + status.st_ctim.tv_nsec};
}

// The C library reads a zone file only when TZ has changed since it last looked, so TZ is pointed
// elsewhere for a moment and then back.
void ReadZoneAgain(const std::optional<std::string>& tz) {
    setenv("TZ", kAsideZone, 1);
    tzset();
    if (tz) {
        setenv("TZ", tz->c_str(), 1);
    } else {
        unsetenv("TZ");
    }
    tzset();
}

}  // namespace

}  // namespace zubo::device
