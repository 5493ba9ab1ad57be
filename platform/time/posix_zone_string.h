#pragma once
// The POSIX form of a time zone that TZ may hold instead of a zone's name, such as "IST-5:30" or
// "EST5EDT,M3.2.0,M11.1.0".
#include <string_view>

namespace zubo::device {

// Whether text is a whole POSIX zone string: std offset [dst [offset] [,start[/time],end[/time]]].
bool IsPosixZoneString(std::string_view text);

}  // namespace zubo::device
