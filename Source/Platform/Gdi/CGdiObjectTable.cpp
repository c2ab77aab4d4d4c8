#include "Platform/Gdi/CGdiObjectTable.h"

#include <cstdint>

namespace Platform {

namespace {

// Index plus one in the low half, so no handle is null or one of the small pseudo-handles.
std::uint64_t GdiHandleValue(HGDIOBJ handle)
{
    return static_cast<std::uint64_t>(reinterpret_cast<std::uintptr_t>(handle));
}

std::uint64_t GdiSlotIndex(std::uint64_t value)
{
    // A null handle wraps to an index no table reaches.
    return (value & 0xFFFFFFFFu) - 1;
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
    const std::uint32_t index = m_slots.Add(std::move(object));
    std::uint64_t value = (static_cast<std::uint64_t>(m_slots.GetGeneration(index)) << 32) | (index + 1u);
    return reinterpret_cast<HGDIOBJ>(static_cast<std::uintptr_t>(value));
}

CGdiObject* CGdiObjectTable::Find(HGDIOBJ handle)
{
    std::lock_guard lock(m_mutex);
    const std::uint64_t value = GdiHandleValue(handle);
    return m_slots.Find(GdiSlotIndex(value), value >> 32);
}

std::unique_ptr<CGdiObject> CGdiObjectTable::Remove(HGDIOBJ handle)
{
    std::lock_guard lock(m_mutex);
    const std::uint64_t value = GdiHandleValue(handle);
    return m_slots.Remove(GdiSlotIndex(value), value >> 32);
}

} // namespace Platform
