#pragma once
// The base class of the objects kept in an ObjectList: a state, a priority and tag strings.
#include <cstdint>

#include "framework/support/grow_array.h"

namespace zubo {

class ObjectList;

class GameObject {
public:
    // Registers with g_objects, which puts the object into state 1.
    GameObject();
    // Registers with owner (state 1); with null the object is in no list and stays in state 0.
    explicit GameObject(ObjectList* owner);
    GameObject(const GameObject&) = delete;
    GameObject& operator=(const GameObject&) = delete;
    // Frees the tag strings; the list is not touched.
    virtual ~GameObject();

    // Called by the list every frame while the state is 1.
    virtual void OnFrameState1();
    // Called by the list every frame while the state is 2.
    virtual void OnFrameState2();
    // The current state.
    virtual std::int32_t GetState() const;
    // The sort key in the list, smaller first.
    virtual std::int8_t GetPriority() const;
    // The tag at index; null when index is out of range.
    virtual const char* GetTag(std::int32_t index) const;
    // True when the tag at index equals name byte for byte; false out of range or for a null name.
    virtual bool TagEquals(const char* name, std::int32_t index) const;
    // True when any tag equals name; false for a null name.
    virtual bool HasTag(const char* name) const;
    // Stores the low 8 bits of value as the signed priority.
    virtual void SetPriority(std::int32_t value);
    // Appends a copy of name; false, leaving the tags unchanged, when it cannot be stored or is null.
    virtual bool AddTag(const char* name);
    // Changes the state, except to 0 and out of state 3 (dead).
    virtual void SetState(std::int32_t value);

protected:
    std::int32_t state = 0;
    GrowArray<char*> tags;
    std::int8_t priority = 0;
    ObjectList* list = nullptr;
};

}  // namespace zubo
