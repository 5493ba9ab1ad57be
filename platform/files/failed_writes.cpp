#include "platform/files/failed_writes.h"

namespace zubo::device {

namespace {

std::optional<FailedWrite>& State() {
    static std::optional<FailedWrite> first;
    return first;
}

}  // namespace

void NoteFailedWrite(const std::string& devicePath, const std::string& why) {
    if (!State()) State() = FailedWrite{devicePath, why};
}

std::optional<FailedWrite> FirstFailedWrite() { return State(); }

void ForgetFailedWrites() { State().reset(); }

}  // namespace zubo::device
