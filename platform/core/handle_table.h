#pragma once
// A table of platform objects reached through opaque handle values. A handle carries the table's
// tag, a slot index and the slot's generation, so a stale handle (its object was removed) or a
// handle of another table is refused instead of being dereferenced. No value is ever handed out
// twice: a slot whose generations are spent is retired rather than wrapped round.
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

namespace zubo::device {

// The widths are parameters only so that a test can spend a slot's generations in a few steps.
template <typename Object, unsigned kIndexBits = 24, unsigned kGenerationBits = 24>
class HandleTable {
    static_assert(kIndexBits + kGenerationBits + 16 <= 64 && kGenerationBits <= 32);

public:
    explicit HandleTable(std::uint16_t tag) : tag_(tag) {}

    // Takes ownership and returns the new handle value; 0 (and the object is destroyed) once every
    // value the table can make has been handed out, 2^48 of them at the default widths.
    std::uintptr_t Add(std::unique_ptr<Object> object) {
        const std::optional<std::size_t> index = FreeSlot();
        if (!index) return 0;
        Slot& slot = slots_[*index];
        slot.object = std::move(object);
        return Encode(*index, slot.generation);
    }

    // The object behind a live handle of this table; null otherwise.
    Object* Find(std::uintptr_t handle) const {
        const Slot* slot = SlotOf(handle);
        return slot ? slot->object.get() : nullptr;
    }

    template <typename Handle>
    Object* Find(Handle handle) const { return Find(reinterpret_cast<std::uintptr_t>(handle)); }

    // Removes the object and hands it back; null for a handle that is not live. The slot's
    // generation moves on, or the slot retires after its last one, so the old handle value never
    // names anything again.
    std::unique_ptr<Object> Remove(std::uintptr_t handle) {
        Slot* slot = const_cast<Slot*>(SlotOf(handle));
        if (!slot) return nullptr;
        std::unique_ptr<Object> object = std::move(slot->object);
        if (slot->generation == kGenerationMask) {
            slot->retired = true;
        } else {
            ++slot->generation;
        }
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
    static constexpr std::uintptr_t kIndexMask = (std::uintptr_t{1} << kIndexBits) - 1;
    static constexpr std::uint32_t kGenerationMask = static_cast<std::uint32_t>((std::uint64_t{1} << kGenerationBits) - 1);

    struct Slot {
        std::unique_ptr<Object> object;
        std::uint32_t generation = 0;
        bool retired = false;
    };

    // The first slot that is neither in use nor retired, a new one when there is none; nothing once
    // the index field has no room left (an index is stored plus one, so 0 is never a handle).
    std::optional<std::size_t> FreeSlot() {
        for (std::size_t index = 0; index < slots_.size(); ++index) {
            if (!slots_[index].object && !slots_[index].retired) return index;
        }
        if (slots_.size() >= kIndexMask) return std::nullopt;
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
