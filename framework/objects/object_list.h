#pragma once
// The framework's list of game objects: slots updated in priority order every frame.
#include <cstdint>

namespace zubo {

class GameObject;

class ObjectList {
public:
    // Ten empty slots.
    ObjectList();
    ObjectList(const ObjectList&) = delete;
    ObjectList& operator=(const ObjectList&) = delete;
    // Deletes every object, then frees the slots.
    ~ObjectList();

    // Takes ownership, puts the object into state 1 and stores it in the first empty slot,
    // doubling the slots when none is empty.
    void Add(GameObject* object);
    // Calls each object's per-frame operation for its state, deletes the dead ones and re-sorts
    // the slots when an object died or the priorities were out of order.
    void Update();
    // Deletes every object in state 3 and empties its slot.
    void RemoveDead();
    // Deletes every object and starts again with ten empty slots.
    void Clear();
    // The qsort comparator on two slots: occupied before empty, then ascending priority.
    static int ComparePriority(const void* a, const void* b);
    // Stores the slot array and the number of slots.
    void GetSlots(GameObject*** slotsOut, std::int32_t* capacityOut) const;
    // True when some slot holds exactly this pointer (null: when some slot is empty).
    bool Contains(const GameObject* object) const;
    // The number of slots that hold an object.
    std::int32_t CountObjects() const;

private:
    void AllocateEmptySlots();
    void Grow();

    GameObject** slots;
    std::int32_t capacity;
};

// The one global list, built before the program's entry function and destroyed once at exit.
extern ObjectList& g_objects;

}  // namespace zubo
