#pragma once
// The framework's growable array: an element pointer and a count, grown by exactly one element
// per append. It frees only its own storage; elements that point to memory of their own are
// freed by their owner first.
#include <cstdint>
#include <limits>
#include <new>

namespace zubo {

template <typename T>
class GrowArray {
public:
    GrowArray() = default;
    GrowArray(const GrowArray&) = delete;
    GrowArray& operator=(const GrowArray&) = delete;
    ~GrowArray() { delete[] elements; }

    // Stores element last, growing the storage by one; false, leaving the array unchanged, when
    // the storage cannot grow.
    bool Append(const T& element) {
        if (count == std::numeric_limits<std::int32_t>::max()) return false;
        T* grown = new (std::nothrow) T[static_cast<std::size_t>(count) + 1];
        if (!grown) return false;
        for (std::int32_t i = 0; i < count; ++i) grown[i] = elements[i];
        grown[count] = element;
        delete[] elements;
        elements = grown;
        ++count;
        return true;
    }

    // The element at index clamped into 0 ... count - 1; callers test the range where it matters.
    // An empty array has nothing to read and gives a value-initialised element (null for pointers).
    T At(std::int32_t index) const {
        if (count == 0) return T{};
        if (index >= count) index = count - 1;
        if (index < 0) index = 0;
        return elements[index];
    }

    T* elements = nullptr;
    std::int32_t count = 0;
};

}  // namespace zubo
