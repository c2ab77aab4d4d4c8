#pragma once

#include <cstdint>
#include <memory>
#include <vector>

namespace Platform {

// Objects in numbered slots for handle tables. Each slot has a generation, which changes
// whenever the slot is freed, so a handle built from a slot's index and generation never finds
// a later occupant of the slot. Generations start at 1 and stay below 2^31. The owner encodes
// its handles and guards the slots with its own lock.
template <class T>
class TGenerationSlots {
public:
    // The index of the slot the object went to; freed slots are used again first.
    std::uint32_t Add(std::unique_ptr<T> object)
    {
        std::uint32_t index;
        if (!m_freeSlots.empty()) {
            index = m_freeSlots.back();
            m_freeSlots.pop_back();
        } else {
            index = static_cast<std::uint32_t>(m_slots.size());
            m_slots.emplace_back();
        }
        m_slots[index].object = std::move(object);
        return index;
    }

    // The occupant when the slot exists and has that generation; null otherwise.
    T* Find(std::uint64_t index, std::uint64_t generation) const
    {
        if (index >= m_slots.size() || m_slots[index].generation != generation)
            return nullptr;
        return m_slots[index].object.get();
    }

    // Frees an occupied slot (see Find) and hands its occupant over.
    std::unique_ptr<T> Remove(std::uint64_t index, std::uint64_t generation)
    {
        if (Find(index, generation) == nullptr)
            return nullptr;
        Slot& slot = m_slots[index];
        slot.generation = slot.generation == maximumGeneration ? 1 : slot.generation + 1;
        m_freeSlots.push_back(static_cast<std::uint32_t>(index));
        return std::move(slot.object);
    }

    std::uint32_t GetGeneration(std::uint32_t index) const { return m_slots[index].generation; }

    // For walks over every slot: the count, and each slot's occupant or null.
    std::uint32_t GetCount() const { return static_cast<std::uint32_t>(m_slots.size()); }
    T* GetAt(std::uint32_t index) const { return m_slots[index].object.get(); }

private:
    static constexpr std::uint32_t maximumGeneration = 0x7FFFFFFF;

    struct Slot {
        std::uint32_t generation = 1;
        std::unique_ptr<T> object;
    };

    std::vector<Slot> m_slots;
    std::vector<std::uint32_t> m_freeSlots;
};

} // namespace Platform
