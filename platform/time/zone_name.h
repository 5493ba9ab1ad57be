#pragma once
// The zones that --tz takes: what the C library reads from TZ, as `date` does.
#include <filesystem>
#include <string>

namespace zubo::device {

// Whether TZ=name names a zone: a zone file under the zone folder ($TZDIR, else
// /usr/share/zoneinfo), or a POSIX zone string; either may follow one ':'. A name that would
// reach a file outside the zone folder (absolute, with "..", or through a link) is no zone, nor is
// a file there that is not a zone file.
bool IsKnownZone(const std::string& name);

// Where the C library looks for zone files: $TZDIR, else /usr/share/zoneinfo.
std::filesystem::path ZoneFolder();

}  // namespace zubo::device
