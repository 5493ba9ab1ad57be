#pragma once

namespace zubo::runtime {

// Takes the user's locale, or C.UTF-8 when that is not UTF-8, so that device names in UTF-8 widen
// and narrow without loss; numbers keep the C locale's form. False when no UTF-8 locale exists.
bool UseUtf8Locale();

}  // namespace zubo::runtime
