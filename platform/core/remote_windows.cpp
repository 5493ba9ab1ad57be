/*
 * Holds the two hooks that reach windows of other processes, as one part of the device. Both are
 * replaced together, and both are null until set, so callers test them before use.
 */
#include "platform/core/device_object.h"
#include "platform/core/window_manager.h"

namespace zubo::device {

namespace {

struct RemoteHooks {
    RemoteWindowFinder find = nullptr;
    RemoteWindowRaiser raise = nullptr;
};

RemoteHooks& Hooks() { return CurrentPart<RemoteHooks>(DevicePart::RemoteWindows); }

}  // namespace

void SetRemoteWindowFinder(RemoteWindowFinder find, RemoteWindowRaiser raise) { Hooks() = {find, raise}; }

RemoteWindowFinder CurrentRemoteWindowFinder() { return Hooks().find; }

RemoteWindowRaiser CurrentRemoteWindowRaiser() { return Hooks().raise; }

}  // namespace zubo::device
