#include "Platform/Win32/CWindowTable.h"

#include "Platform/Win32/Constants.h"

#include <algorithm>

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
    window->zOrder = ++m_topZ;
    ++m_threadWindows[window->thread];
    return MakeHandle(m_slots.Add(std::move(window)));
}

std::unique_ptr<CWindow> CWindowTable::Remove(HWND hwnd)
{
    std::lock_guard lock(m_mutex);
    const std::uint64_t value = HandleValue(hwnd);
    std::unique_ptr<CWindow> removed = m_slots.Remove(value & 0xFFFFFFFF, value >> 32);
    if (removed != nullptr) {
        auto count = m_threadWindows.find(removed->thread);
        if (count != m_threadWindows.end() && --count->second == 0)
            m_threadWindows.erase(count);
    }
    return removed;
}

bool CWindowTable::HasWindowsOfThread(DWORD thread)
{
    std::lock_guard lock(m_mutex);
    return m_threadWindows.count(thread) != 0;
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
        // An owned window is a top-level window too; a child counts when its parent is another
        // thread's.
        const CWindow* parent = Find(window->parent);
        if ((window->style & WS_CHILD) == 0 || parent == nullptr || parent->thread != thread)
            windows.push_back(MakeHandle(i));
    }
    return windows;
}

std::vector<HWND> CWindowTable::GetZOrderedSiblings(HWND parent)
{
    std::lock_guard lock(m_mutex);
    return ZOrderedSiblingsLocked(parent, parent != nullptr);
}

std::vector<HWND> CWindowTable::ZOrderedSiblingsLocked(HWND parent, bool childWindows)
{
    struct CEntry {
        HWND hwnd;
        bool topMost;
        std::int64_t z;
    };
    std::vector<CEntry> entries;
    for (std::uint32_t i = 0; i < m_slots.GetCount(); ++i) {
        const CWindow* window = m_slots.GetAt(i);
        if (window == nullptr || ((window->style & WS_CHILD) != 0) != childWindows)
            continue;
        if (childWindows && window->parent != parent)
            continue;
        entries.push_back(CEntry{MakeHandle(i), !childWindows && (window->exStyle & WS_EX_TOPMOST) != 0, window->zOrder});
    }
    std::sort(entries.begin(), entries.end(), [](const CEntry& a, const CEntry& b) {
        return a.topMost != b.topMost ? a.topMost : a.z > b.z;
    });
    std::vector<HWND> windows;
    for (const CEntry& entry : entries)
        windows.push_back(entry.hwnd);
    return windows;
}

void CWindowTable::PlaceAtTop(HWND hwnd)
{
    std::lock_guard lock(m_mutex);
    if (CWindow* window = Find(hwnd))
        window->zOrder = ++m_topZ;
}

void CWindowTable::PlaceAtBottom(HWND hwnd)
{
    std::lock_guard lock(m_mutex);
    if (CWindow* window = Find(hwnd))
        window->zOrder = --m_bottomZ;
}

// Renumbers the siblings from the bottom up with the window inserted below the other one.
void CWindowTable::PlaceBelow(HWND hwnd, HWND above)
{
    std::lock_guard lock(m_mutex);
    CWindow* window = Find(hwnd);
    CWindow* reference = Find(above);
    if (window == nullptr || reference == nullptr || hwnd == above)
        return;
    const bool child = (window->style & WS_CHILD) != 0;
    std::vector<HWND> siblings = ZOrderedSiblingsLocked(child ? window->parent : nullptr, child);
    std::erase(siblings, hwnd);
    auto at = std::find(siblings.begin(), siblings.end(), above);
    if (at == siblings.end())
        return;
    siblings.insert(at + 1, hwnd);
    std::int64_t z = m_bottomZ;
    for (auto it = siblings.rbegin(); it != siblings.rend(); ++it)
        Find(*it)->zOrder = ++z;
    m_topZ = std::max(m_topZ, z);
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
