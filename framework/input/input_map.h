#pragma once
// Named actions bound to the device's keys, sampled once per frame, with edge-triggered names.
#include <cstdint>

#include "framework/support/grow_array.h"

namespace zubo {

struct KeyBinding {
    char* name;               // the action name; a copy owned by the map
    std::int32_t virtualKey;  // the code handed to GetAsyncKeyState
    std::uint8_t pressed;     // the last Poll's result, after one-shot filtering
    std::uint8_t oneShot;     // pressed only in the first Poll after the key went down
    std::uint8_t latched;     // the press has been reported; cleared when the key is seen up
};

class InputMap {
public:
    // Takes the device's input and adds the ten default bindings (arrows, fire1 ... fire6).
    InputMap();
    // Frees the bindings and gives the input back.
    virtual ~InputMap();

    InputMap(const InputMap&) = delete;
    InputMap& operator=(const InputMap&) = delete;

    // Binds a copy of name to virtualKey; false, changing nothing, when there is no room.
    virtual bool AddBinding(const char* name, int virtualKey);
    // Flips one-shot mode of every binding named name; nothing for an unknown name.
    virtual void ToggleOneShot(const char* name);
    // Removes every binding.
    virtual void ClearBindings();
    // Whether a binding named name was pressed at the last Poll; false for an unknown name.
    virtual bool IsPressed(const char* name);
    // Samples the key of every binding.
    virtual void Poll();

    GrowArray<KeyBinding> bindings;
};

}  // namespace zubo
