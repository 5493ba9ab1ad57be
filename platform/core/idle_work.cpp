/*
 * Keeps the current device's idle functions, without duplicates, and a flag for work due at once,
 * which a run resets before calling them.
 */
#include "platform/core/idle_work.h"

#include <algorithm>
#include <vector>

#include "platform/core/device_object.h"

namespace zubo::device {

namespace {

struct IdleWorkState {
    std::vector<IdleWork> works;
    bool due = false;
};

IdleWorkState& State() { return CurrentPart<IdleWorkState>(DevicePart::IdleWork); }

std::vector<IdleWork>& Works() { return State().works; }

bool& WorkDue() { return State().due; }

}  // namespace

void AddIdleWork(IdleWork work) {
    if (std::find(Works().begin(), Works().end(), work) == Works().end()) Works().push_back(work);
}

void RemoveIdleWork(IdleWork work) { std::erase(Works(), work); }

void RunIdleWork() {
    // Cleared before the calls, so a NoteWorkDueNow from work in this run survives.
    WorkDue() = false;
    // A copy, so that work may add or remove work while it runs.
    const std::vector<IdleWork> works = Works();
    // Work removed during the run is still called here; added work waits.
    for (IdleWork work : works) work();
}

void NoteWorkDueNow() { WorkDue() = true; }

bool WorkIsDueNow() { return WorkDue(); }

}  // namespace zubo::device
