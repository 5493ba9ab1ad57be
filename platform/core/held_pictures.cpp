#include "platform/core/held_pictures.h"

#include "platform/core/device_object.h"

namespace zubo::device {

namespace {

struct Held {
    bool keep = false;
    std::uint64_t lastSerial = 0;
    std::deque<HeldPicture> pictures;
};

Held& State() { return CurrentPart<Held>(DevicePart::HeldPictures); }

}  // namespace

void KeepHeldPictures(bool keep) {
    State().keep = keep;
    if (!keep) State().pictures.clear();
}

bool KeepsHeldPictures() { return State().keep; }

void NoteHeldPicture(HeldPicture picture) {
    Held& held = State();
    if (!held.keep) return;
    // A loaded file passes through more than one bitmap on its way to the screen.
    if (!held.pictures.empty() && held.pictures.front().rgb == picture.rgb) return;
    picture.serial = ++held.lastSerial;
    held.pictures.push_front(std::move(picture));
    if (held.pictures.size() > kHeldPicturesKept) held.pictures.pop_back();
}

const std::deque<HeldPicture>& HeldPictures() { return State().pictures; }

}  // namespace zubo::device
