/*
 * Holds on to the first failed write and ignores later ones until ForgetFailedWrites empties the
 * slot.
 */
#include "platform/files/failed_writes.h"

#include "platform/core/device_object.h"

namespace zubo::device {

namespace {

struct FailedWrites {
    std::optional<FailedWrite> first;
};

std::optional<FailedWrite>& State() { return CurrentPart<FailedWrites>(DevicePart::FailedWrites).first; }

}  // namespace

void NoteFailedWrite(const std::string& devicePath, const std::string& why) {
    if (!State()) State() = FailedWrite{devicePath, why};
}

// Returns a copy, which stays valid after ForgetFailedWrites.
std::optional<FailedWrite> FirstFailedWrite() { return State(); }

void ForgetFailedWrites() { State().reset(); }

}  // namespace zubo::device
