#include "Platform/Gdi/CGdiObjectTable.h"

#include <cstdint>

namespace Platform {

namespace {

// Index plus one in the low half, so no handle is null or one of the small pseudo-handles.
std::uint64_t GdiHandleValue(HGDIOBJ handle)
{
    return static_cast<std::uint64_t>(reinterpret_cast<std::uintptr_t>(handle));
}

} // namespace

CGdiObjectTable& CGdiObjectTable::GetInstance()
{
    static CGdiObjectTable table;
    return table;
}

HGDIOBJ CGdiObjectTable::Add(std::unique_ptr<CGdiObject> object)
{
    std::lock_guard lock(m_mutex);
    std::uint32_t index;
    if (!m_freeSlots.empty()) {
        index = m_freeSlots.back();
        m_freeSlots.pop_back();
    } else {
        index = static_cast<std::uint32_t>(m_slots.size());
        m_slots.emplace_back();
    }
    m_slots[index].object = std::move(object);
    std::uint64_t value = (static_cast<std::uint64_t>(m_slots[index].generation) << 32) | (index + 1u);
    return reinterpret_cast<HGDIOBJ>(static_cast<std::uintptr_t>(value));
}

CGdiObjectTable::CSlot* CGdiObjectTable::FindSlot(HGDIOBJ handle)
{
    std::uint64_t value = GdiHandleValue(handle);
    std::uint64_t index = (value & 0xFFFFFFFFu);
    if (index == 0 || index > m_slots.size())
        return nullptr;
    CSlot& slot = m_slots[index - 1];
    if (slot.generation != (value >> 32) || slot.object == nullptr)
        return nullptr;
    return &slot;
}

CGdiObject* CGdiObjectTable::Find(HGDIOBJ handle)
{
    std::lock_guard lock(m_mutex);
    CSlot* slot = FindSlot(handle);
    return slot != nullptr ? slot->object.get() : nullptr;
}

std::unique_ptr<CGdiObject> CGdiObjectTable::Remove(HGDIOBJ handle)
{
    std::lock_guard lock(m_mutex);
    CSlot* slot = FindSlot(handle);
    if (slot == nullptr)
        return nullptr;
    slot->generation = slot->generation == 0x7FFFFFFF ? 1 : slot->generation + 1;
    m_freeSlots.push_back(static_cast<std::uint32_t>(slot - m_slots.data()));
    return std::move(slot->object);
}

} // namespace Platform
