/*
 * Maps action names to virtual keys and remembers which were down at the last sampling. Poll reads
 * each key into its binding, and IsPressed looks only at those stored results, so its answers stay
 * the same until the next Poll. Construction opens the GX input before adding the default
 * bindings, and destruction frees the bindings before closing it.
 */
#include "framework/input/input_map.h"

#include <cstring>
#include <new>

#include "platform/api/gx.h"
#include "platform/api/keys.h"

namespace zubo {

namespace {

struct DefaultBinding {
    const char* name;
    int virtualKey;
};

constexpr DefaultBinding kDefaultBindings[] = {
    {"up", 38},     {"down", 40},   {"left", 37},   {"right", 39},  {"fire1", 193},
    {"fire2", 194}, {"fire3", 195}, {"fire4", 196}, {"fire5", 197}, {"fire6", 198},
};

// A one-shot key held for three polls gives 1, 0, 0: the first poll sets latched, which suppresses
// the later ones. The latch is tested before it is set, or the first press would be swallowed too.
void PollBinding(KeyBinding& binding) {
    binding.pressed = GetAsyncKeyState(binding.virtualKey) != 0 ? 1 : 0;
    if (!binding.oneShot) return;
    if (!binding.pressed) binding.latched = 0;
    if (binding.latched) binding.pressed = 0;
    if (binding.pressed) binding.latched = 1;
}

}  // namespace

InputMap::InputMap() {
    GXOpenInput();
    for (const DefaultBinding& binding : kDefaultBindings) AddBinding(binding.name, binding.virtualKey);
}

InputMap::~InputMap() {
    ClearBindings();
    GXCloseInput();
}

bool InputMap::AddBinding(const char* name, int virtualKey) {
    const std::size_t size = std::strlen(name) + 1;
    char* const copy = new (std::nothrow) char[size];
    if (!copy) return false;
    std::memcpy(copy, name, size);
    if (!bindings.Append(KeyBinding{copy, virtualKey, 0, 0, 0})) {
        delete[] copy;
        return false;
    }
    return true;
}

void InputMap::ToggleOneShot(const char* name) {
    for (std::int32_t i = 0; i < bindings.count; ++i) {
        KeyBinding& binding = bindings.elements[i];
        if (std::strcmp(binding.name, name) == 0) binding.oneShot = binding.oneShot ? 0 : 1;
    }
}

void InputMap::ClearBindings() {
    for (std::int32_t i = 0; i < bindings.count; ++i) delete[] bindings.elements[i].name;
    delete[] bindings.elements;
    bindings.elements = nullptr;
    bindings.count = 0;
}

// Names may repeat, so one pressed binding is enough and several keys can drive one action.
bool InputMap::IsPressed(const char* name) {
    for (std::int32_t i = 0; i < bindings.count; ++i) {
        const KeyBinding& binding = bindings.elements[i];
        if (binding.pressed && std::strcmp(binding.name, name) == 0) return true;
    }
    return false;
}

void InputMap::Poll() {
    for (std::int32_t i = 0; i < bindings.count; ++i) PollBinding(bindings.elements[i]);
}

}  // namespace zubo
