/*
 * Keeps one icon painter as a part of the device and calls it on request; until a painter is set,
 * or after null is set, the icon is empty.
 */
#include "platform/host/program_icon.h"

#include "platform/core/device_object.h"

namespace zubo::host {

namespace {

struct ProgramIcon {
    IconPainter painter = nullptr;
};

IconPainter& Painter() { return device::CurrentPart<ProgramIcon>(device::DevicePart::ProgramIcon).painter; }

}  // namespace

void SetProgramIcon(IconPainter painter) { Painter() = painter; }

std::vector<std::uint8_t> DrawProgramIcon(int size) {
    const IconPainter painter = Painter();
    return painter ? painter(size) : std::vector<std::uint8_t>{};
}

}  // namespace zubo::host
