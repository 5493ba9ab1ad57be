#pragma once
// A game object that logs what the list does with it: its per-frame calls, priority reads and deletion.
#include <string>
#include <vector>

#include "framework/objects/game_object.h"
#include "framework/objects/object_list.h"

namespace zubo {

inline std::vector<std::string>& ObjectLog() {
    static std::vector<std::string> log;
    return log;
}

class ProbeObject : public GameObject {
public:
    ProbeObject(ObjectList* owner, std::string name, int priorityValue = 0) : GameObject(nullptr), name(std::move(name)) {
        SetPriority(priorityValue);
        if (owner) owner->Add(this);
    }
    ~ProbeObject() override { ObjectLog().push_back("delete " + name); }
    void OnFrameState1() override { ObjectLog().push_back("1 " + name); }
    void OnFrameState2() override { ObjectLog().push_back("2 " + name); }
    std::int8_t GetPriority() const override {
        ++priorityReads;
        return GameObject::GetPriority();
    }

    std::string name;
    mutable int priorityReads = 0;
};

// The log so far, emptied.
inline std::vector<std::string> TakeLog() {
    std::vector<std::string> log;
    log.swap(ObjectLog());
    return log;
}

}  // namespace zubo
