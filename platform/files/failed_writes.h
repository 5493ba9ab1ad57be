#pragma once
// The first device file of a run that could not be written, so that the runner can say so: the
// program itself is told nothing beyond the failed call.
#include <optional>
#include <string>

namespace zubo::device {

struct FailedWrite {
    std::string devicePath;
    std::string why;
};

// Notes a write of the device path that failed (the first one counts).
void NoteFailedWrite(const std::string& devicePath, const std::string& why);
// The first write noted since the last Forget; empty when every write worked.
std::optional<FailedWrite> FirstFailedWrite();
void ForgetFailedWrites();

}  // namespace zubo::device
