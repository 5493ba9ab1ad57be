/*
 * Gives list objects their default behaviour: empty per-frame operations, a guarded state and
 * owned copies of tag strings. Construction hands the object to its list, if it has one, and the
 * list then calls the operations and deletes the object once its state is 3. Tag lookups compare
 * bytes, so case matters.
 */
#include "framework/objects/game_object.h"

#include <cstring>
#include <new>

#include "framework/objects/object_list.h"

namespace zubo {

namespace {
constexpr std::int32_t kDead = 3;
}

GameObject::GameObject() : GameObject(&g_objects) {}

GameObject::GameObject(ObjectList* owner) : list(owner) {
    // Add calls SetState(1) while only the base part exists, so a derived class's override of
    // SetState is not reached here.
    if (owner) owner->Add(this);
}

GameObject::~GameObject() {
    for (std::int32_t i = 0; i < tags.count; ++i) delete[] tags.elements[i];
}

void GameObject::OnFrameState1() {}

void GameObject::OnFrameState2() {}

std::int32_t GameObject::GetState() const { return state; }

std::int8_t GameObject::GetPriority() const { return priority; }

const char* GameObject::GetTag(std::int32_t index) const {
    return index < 0 || index >= tags.count ? nullptr : tags.elements[index];
}

bool GameObject::TagEquals(const char* name, std::int32_t index) const {
    if (index < 0 || index >= tags.count || !name) return false;
    return std::strcmp(tags.elements[index], name) == 0;
}

bool GameObject::HasTag(const char* name) const {
    if (!name) return false;
    for (std::int32_t i = 0; i < tags.count; ++i) {
        if (std::strcmp(tags.elements[i], name) == 0) return true;
    }
    return false;
}

// Keeping 8 bits wraps larger values: 200 becomes -56 and sorts before 0.
void GameObject::SetPriority(std::int32_t value) { priority = static_cast<std::int8_t>(value & 0xFF); }

bool GameObject::AddTag(const char* name) {
    if (!name) return false;
    const std::size_t size = std::strlen(name) + 1;
    char* copy = new (std::nothrow) char[size];
    if (!copy) return false;
    std::memcpy(copy, name, size);
    if (tags.Append(copy)) return true;
    // The tags stay unchanged, so the copy has no owner.
    delete[] copy;
    return false;
}

void GameObject::SetState(std::int32_t value) {
    if (value != 0 && state != kDead) state = value;
}

}  // namespace zubo
