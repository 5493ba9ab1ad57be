#pragma once
// A table of platform objects reached through opaque handle values. A handle carries the table's
// tag, a slot index and the slot's generation, so a stale handle (its object was removed) or a
// handle of another table is refused instead of being dereferenced.
#include <cstdint>
#include <memory>
#include <vector>

namespace zubo::device {

template <typename Object>
class HandleTable {
public:
    explicit HandleTable(std::uint16_t tag) : tag_(tag) {}

    // Takes ownership and returns the new handle value, never 0.
    std::uintptr_t Add(std::unique_ptr<Object> object) {
        std::size_t index = FreeSlot();
        Slot& slot = slots_[index];
        slot.object = std::move(object);
        return Encode(index, slot.generation);
    }

    // The object behind a live handle of this table; null otherwise.
    Object* Find(std::uintptr_t handle) const {
        const Slot* slot = SlotOf(handle);
        return slot ? slot->object.get() : nullptr;
    }

    template <typename Handle>
    Object* Find(Handle handle) const { return Find(reinterpret_cast<std::uintptr_t>(handle)); }

    // Removes the object and hands it back; null for a handle that is not live. The slot's
    // generation moves on, so the old handle value never names anything again.
    std::unique_ptr<Object> Remove(std::uintptr_t handle) {
        Slot* slot = const_cast<Slot*>(SlotOf(handle));
        if (!slot) return nullptr;
        std::unique_ptr<Object> object = std::move(slot->object);
        slot->generation = (slot->generation + 1) & kGenerationMask;
        return object;
    }

    template <typename Handle>
    std::unique_ptr<Object> Remove(Handle handle) { return Remove(reinterpret_cast<std::uintptr_t>(handle)); }

    // Calls visit(handle, object) for every live object, in slot order.
    template <typename Visit>
    void ForEach(Visit visit) const {
        for (std::size_t index = 0; index < slots_.size(); ++index) {
            if (slots_[index].object) visit(Encode(index, slots_[index].generation), *slots_[index].object);
        }
    }

    std::size_t Count() const {
        std::size_t count = 0;
        for (const Slot& slot : slots_) count += slot.object ? 1 : 0;
        return count;
    }

private:
    static constexpr std::uintptr_t kIndexBits = 24;
    static constexpr std::uintptr_t kGenerationBits = 24;
    static constexpr std::uintptr_t kIndexMask = (std::uintptr_t{1} << kIndexBits) - 1;
    static constexpr std::uint32_t kGenerationMask = (1u << kGenerationBits) - 1;

    struct Slot {
        std::unique_ptr<Object> object;
        std::uint32_t generation = 0;
    };

    std::size_t FreeSlot() {
        for (std::size_t index = 0; index < slots_.size(); ++index) {
            if (!slots_[index].object) return index;
        }
        slots_.emplace_back();
        return slots_.size() - 1;
    }

    std::uintptr_t Encode(std::size_t index, std::uint32_t generation) const {
        return (std::uintptr_t{tag_} << (kIndexBits + kGenerationBits)) |
               (std::uintptr_t{generation} << kIndexBits) | (static_cast<std::uintptr_t>(index) + 1);
    }

    const Slot* SlotOf(std::uintptr_t handle) const {
        if ((handle >> (kIndexBits + kGenerationBits)) != tag_) return nullptr;
        const std::uintptr_t indexPlusOne = handle & kIndexMask;
        if (indexPlusOne == 0 || indexPlusOne > slots_.size()) return nullptr;
        const Slot& slot = slots_[indexPlusOne - 1];
        const auto generation = static_cast<std::uint32_t>((handle >> kIndexBits) & kGenerationMask);
        if (!slot.object || slot.generation != generation) return nullptr;
        return &slot;
    }

    std::uint16_t tag_;
    std::vector<Slot> slots_;
};

}  // namespace zubo::device
