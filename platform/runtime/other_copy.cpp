/*
 * Turns what the device layer finds out about another running copy into an exit status and, where
 * there is something to report, a line on standard error. Failures go through one helper that
 * prints the message and gives the status 1, so the two stay together. The check after a run
 * answers with an empty value when the run's own result should stand, while the move and close
 * requests give 0 for success.
 */
#include "platform/runtime/other_copy.h"

#include <cstdio>
#include <string>

#include "platform/files/single_copy_registry.h"

namespace zubo::runtime {

namespace {

constexpr int kCannotRun = 1;
// Copies meet in the user's runtime folder, else the temporary folder: one started with other
// values holds the device but waits for requests where this one cannot look.
const std::string kElsewhere =
    "the clock already runs on this device but cannot be reached from here (was it started with another XDG_RUNTIME_DIR or TMPDIR?)";

int Fail(const std::string& what) {
    std::fprintf(stderr, "zuboclock: %s\n", what.c_str());
    return kCannotRun;
}

}  // namespace

std::optional<int> ReportOtherCopy(bool scripted) {
    const std::string notRun = scripted ? "; the script did not run" : "";
    switch (device::OtherCopyOnDevice()) {
    case device::OtherCopy::None: return std::nullopt;
    // Without a script, meeting the other copy is no failure; with one, the caller must learn that
    // its commands were not played.
    case device::OtherCopy::Found:
    case device::OtherCopy::Answered:
        if (!scripted) return std::nullopt;
        return Fail("the clock is already running on this device" + notRun);
    case device::OtherCopy::Silent: return Fail("the clock already running on this device does not answer" + notRun);
    case device::OtherCopy::Elsewhere: return Fail(kElsewhere + notRun);
    }
    return std::nullopt;
}

int MoveRunningCopy(device::WindowSpot place) {
    switch (device::AskRunningCopyToMove(place.x, place.y)) {
    // A move shares its outcome type with the close request, so a copy that still runs counts as
    // success here.
    case device::CloseOutcome::Closed:
    case device::CloseOutcome::StillRunning: return 0;
    case device::CloseOutcome::NotRunning: return Fail("the clock is not running on this device");
    case device::CloseOutcome::NotAnswering: return Fail("the clock running on this device does not answer");
    case device::CloseOutcome::Elsewhere: return Fail(kElsewhere);
    }
    // A value outside the cases above still ends in failure, though without a message.
    return kCannotRun;
}

int CloseRunningCopy() {
    switch (device::AskRunningCopyToClose()) {
    case device::CloseOutcome::Closed: return 0;
    case device::CloseOutcome::NotRunning: return Fail("the clock is not running on this device");
    case device::CloseOutcome::NotAnswering: return Fail("the clock running on this device does not answer");
    case device::CloseOutcome::StillRunning: return Fail("the clock running on this device was asked to close but still runs");
    case device::CloseOutcome::Elsewhere: return Fail(kElsewhere);
    }
    return kCannotRun;
}

}  // namespace zubo::runtime
