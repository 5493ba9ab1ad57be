/*
 * Owns game objects in an array of slots, where a null slot is free, and runs them frame by frame.
 * Add fills the first gap or doubles the array; Update calls the objects, then removes the dead
 * and sorts if needed. Removal waits until the pass is over, so the walk itself frees nothing.
 * Sorting moves the empty slots behind the objects.
 */
#include "framework/objects/object_list.h"

#include <cstdlib>

#include "framework/objects/game_object.h"

namespace zubo {

namespace {

constexpr std::int32_t kInitialCapacity = 10;
// Update's running previous priority starts here, so a first object at -128 is out of order.
constexpr std::int8_t kFirstPreviousPriority = -127;
constexpr std::int32_t kDead = 3;

}  // namespace

ObjectList::ObjectList() { AllocateEmptySlots(); }

ObjectList::~ObjectList() {
    Clear();
    // Clear has just allocated a fresh empty array, which is freed here.
    delete[] slots;
}

void ObjectList::Add(GameObject* object) {
    object->SetState(1);
    for (std::int32_t i = 0; i < capacity; ++i) {
        if (!slots[i]) {
            slots[i] = object;
            return;
        }
    }
    // No slot was free, so the old capacity is the index of the first new one: 10 full slots
    // become 20 and the object goes into slot 10.
    const std::int32_t first = capacity;
    Grow();
    slots[first] = object;
}

void ObjectList::Update() {
    bool deadSeen = false;
    bool outOfOrder = false;
    std::int8_t previous = kFirstPreviousPriority;
    // The slots and capacity are read afresh each step: a per-frame operation may add objects.
    for (std::int32_t i = 0; i < capacity; ++i) {
        GameObject* object = slots[i];
        if (!object) continue;
        const std::int8_t priority = object->GetPriority();
        if (priority < previous) outOfOrder = true;
        previous = priority;
        // The state is read before the call, so an object that dies in its own operation does not
        // set deadSeen until the next Update. If another dead one was seen, it goes now, since
        // RemoveDead checks the states again.
        switch (object->GetState()) {
        case 1: object->OnFrameState1(); break;
        case 2: object->OnFrameState2(); break;
        case kDead: deadSeen = true; break;
        default: break;
        }
    }
    if (deadSeen) RemoveDead();
    // qsort promises no order among equals, so objects of equal priority may change places.
    if (deadSeen || outOfOrder) std::qsort(slots, static_cast<std::size_t>(capacity), sizeof(GameObject*), ComparePriority);
}

void ObjectList::RemoveDead() {
    for (std::int32_t i = 0; i < capacity; ++i) {
        if (slots[i] && slots[i]->GetState() == kDead) {
            GameObject* dead = slots[i];
            // Emptied before the delete, so a destructor that looks at the list does not find the
            // dying object.
            slots[i] = nullptr;
            delete dead;
        }
    }
}

void ObjectList::Clear() {
    for (std::int32_t i = 0; i < capacity; ++i) {
        GameObject* object = slots[i];
        slots[i] = nullptr;
        delete object;
    }
    delete[] slots;
    AllocateEmptySlots();
}

int ObjectList::ComparePriority(const void* a, const void* b) {
    const GameObject* first = *static_cast<GameObject* const*>(a);
    const GameObject* second = *static_cast<GameObject* const*>(b);
    if (!first || !second) return (first ? -1 : 0) + (second ? 1 : 0);
    const std::int8_t p = first->GetPriority();
    const std::int8_t q = second->GetPriority();
    return p < q ? -1 : (p > q ? 1 : 0);
}

void ObjectList::GetSlots(GameObject*** slotsOut, std::int32_t* capacityOut) const {
    // This is the live array; an Add that grows it, or Clear, frees it and leaves the caller's
    // pointer stale.
    if (slotsOut) *slotsOut = slots;
    if (capacityOut) *capacityOut = capacity;
}

bool ObjectList::Contains(const GameObject* object) const {
    for (std::int32_t i = 0; i < capacity; ++i) {
        if (slots[i] == object) return true;
    }
    return false;
}

std::int32_t ObjectList::CountObjects() const {
    std::int32_t count = 0;
    for (std::int32_t i = 0; i < capacity; ++i) count += slots[i] ? 1 : 0;
    return count;
}

// Does not free an earlier array; Clear does that first.
void ObjectList::AllocateEmptySlots() {
    capacity = kInitialCapacity;
    slots = new GameObject*[kInitialCapacity]();
}

// Doubles the slots: the old ones first, the new half empty.
void ObjectList::Grow() {
    GameObject** grown = new GameObject*[static_cast<std::size_t>(capacity) * 2]();
    for (std::int32_t i = 0; i < capacity; ++i) grown[i] = slots[i];
    delete[] slots;
    slots = grown;
    capacity *= 2;
}

}  // namespace zubo
