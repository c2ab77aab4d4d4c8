#include "Platform/Win32/CWindowTable.h"

namespace Platform {

namespace {

// Generations stay below 2^31, so no handle collides with the small and negative
// pseudo-handles (HWND_MESSAGE and friends).
constexpr std::uint32_t maximumGeneration = 0x7FFFFFFF;

std::uint64_t HandleValue(HWND hwnd)
{
    return static_cast<std::uint64_t>(reinterpret_cast<std::uintptr_t>(hwnd));
}

} // namespace

CWindowTable& CWindowTable::GetInstance()
{
    static CWindowTable table;
    return table;
}

HWND CWindowTable::Add(std::unique_ptr<CWindow> window)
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
    m_slots[index].window = std::move(window);
    return MakeHandle(index);
}

std::unique_ptr<CWindow> CWindowTable::Remove(HWND hwnd)
{
    std::lock_guard lock(m_mutex);
    if (Find(hwnd) == nullptr)
        return nullptr;
    auto index = static_cast<std::uint32_t>(HandleValue(hwnd) & 0xFFFFFFFF);
    CSlot& slot = m_slots[index];
    slot.generation = slot.generation == maximumGeneration ? 1 : slot.generation + 1;
    m_freeSlots.push_back(index);
    return std::move(slot.window);
}

std::vector<HWND> CWindowTable::GetChildren(HWND parent)
{
    std::lock_guard lock(m_mutex);
    std::vector<HWND> children;
    for (std::uint32_t i = 0; i < m_slots.size(); ++i)
        if (m_slots[i].window != nullptr && m_slots[i].window->parent == parent)
            children.push_back(MakeHandle(i));
    return children;
}

std::vector<HWND> CWindowTable::GetTopLevelWindowsOfThread(DWORD thread)
{
    std::lock_guard lock(m_mutex);
    std::vector<HWND> windows;
    for (std::uint32_t i = 0; i < m_slots.size(); ++i) {
        const CWindow* window = m_slots[i].window.get();
        if (window == nullptr || window->thread != thread)
            continue;
        const CWindow* parent = Find(window->parent);
        if (parent == nullptr || parent->thread != thread)
            windows.push_back(MakeHandle(i));
    }
    return windows;
}

CWindow* CWindowTable::Find(HWND hwnd)
{
    std::uint64_t value = HandleValue(hwnd);
    auto index = static_cast<std::uint32_t>(value & 0xFFFFFFFF);
    auto generation = static_cast<std::uint32_t>(value >> 32);
    if (index >= m_slots.size() || m_slots[index].generation != generation)
        return nullptr;
    return m_slots[index].window.get();
}

HWND CWindowTable::MakeHandle(std::uint32_t index) const
{
    std::uint64_t value = (static_cast<std::uint64_t>(m_slots[index].generation) << 32) | index;
    return reinterpret_cast<HWND>(static_cast<std::uintptr_t>(value));
}

} // namespace Platform
