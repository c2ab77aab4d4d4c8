#include "Platform/Win32/CWindowTable.h"

namespace Platform {

namespace {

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
    return MakeHandle(m_slots.Add(std::move(window)));
}

std::unique_ptr<CWindow> CWindowTable::Remove(HWND hwnd)
{
    std::lock_guard lock(m_mutex);
    const std::uint64_t value = HandleValue(hwnd);
    return m_slots.Remove(value & 0xFFFFFFFF, value >> 32);
}

std::vector<HWND> CWindowTable::GetChildren(HWND parent)
{
    std::lock_guard lock(m_mutex);
    std::vector<HWND> children;
    for (std::uint32_t i = 0; i < m_slots.GetCount(); ++i)
        if (m_slots.GetAt(i) != nullptr && m_slots.GetAt(i)->parent == parent)
            children.push_back(MakeHandle(i));
    return children;
}

std::vector<HWND> CWindowTable::GetTopLevelWindowsOfThread(DWORD thread)
{
    std::lock_guard lock(m_mutex);
    std::vector<HWND> windows;
    for (std::uint32_t i = 0; i < m_slots.GetCount(); ++i) {
        const CWindow* window = m_slots.GetAt(i);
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
    const std::uint64_t value = HandleValue(hwnd);
    return m_slots.Find(value & 0xFFFFFFFF, value >> 32);
}

// Generations stay below 2^31, so no handle collides with the small and negative
// pseudo-handles (HWND_MESSAGE and friends).
HWND CWindowTable::MakeHandle(std::uint32_t index) const
{
    std::uint64_t value = (static_cast<std::uint64_t>(m_slots.GetGeneration(index)) << 32) | index;
    return reinterpret_cast<HWND>(static_cast<std::uintptr_t>(value));
}

} // namespace Platform
