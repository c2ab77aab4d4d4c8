/*
 * Owns the windows of the process in generation-checked slots and keeps their family and stacking
 * order. Beside the slots stand a window count per thread and, per parent or owner, a list of
 * handles ordered from the bottom up by zOrder. Methods that change a window's parent or place
 * update its zOrder and these lists together under the one mutex. The mutex is not recursive, so
 * the private helpers expect it to be held and must not call the public methods. Handles found in
 * the lists are looked up without a null check, which relies on Remove taking a window off its
 * list.
 */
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
    // Read before the window is moved into its slot, which leaves the pointer null.
    const HWND parent = window->parent;
    const HWND hwnd = MakeHandle(m_slots.Add(std::move(window)));
    ChildrenOf(parent).push_back(hwnd);
    return hwnd;
}

std::unique_ptr<CWindow> CWindowTable::Remove(HWND hwnd)
{
    std::lock_guard lock(m_mutex);
    const std::uint64_t value = HandleValue(hwnd);
    // The low half of a handle is the slot index, the high half the generation it was made for.
    std::unique_ptr<CWindow> removed = m_slots.Remove(value & 0xFFFFFFFF, value >> 32);
    if (removed != nullptr) {
        auto count = m_threadWindows.find(removed->thread);
        // Entries go at zero, so HasWindowsOfThread need only ask whether the thread has one.
        if (count != m_threadWindows.end() && --count->second == 0)
            m_threadWindows.erase(count);
        ForgetChild(removed->parent, hwnd);
    }
    return removed;
}

void CWindowTable::ForgetChild(HWND parent, HWND child)
{
    auto children = m_children.find(parent);
    if (children == m_children.end())
        return;
    std::erase(children->second, child);
    if (children->second.empty())
        m_children.erase(children);
}

bool CWindowTable::ChangeParent(HWND hwnd, HWND parent, bool ownerOnly, HWND& previous)
{
    std::lock_guard lock(m_mutex);
    CWindow* window = Find(hwnd);
    if (window == nullptr)
        return false;
    // Set before the early return, so the caller learns the parent even when nothing changes. A
    // child window met with ownerOnly keeps its parent and still gives true.
    previous = window->parent;
    if ((ownerOnly && (window->style & WS_CHILD) != 0) || parent == previous)
        return true;
    ForgetChild(previous, hwnd);
    window->parent = parent;
    ChildrenOf(parent).push_back(hwnd);
    // The window keeps its zOrder under the new parent, but was appended as if topmost. With
    // places 2, 5 and 9 there, a window of place 4 has to move between the first two.
    SortChildrenOf(parent);
    return true;
}

// From the bottom up, by the places the windows hold.
void CWindowTable::SortChildrenOf(HWND parent)
{
    std::vector<HWND>& children = ChildrenOf(parent);
    // PlaceBelow renumbers one group of siblings only, so windows of different groups in a list
    // can share a place; the stable sort keeps their order.
    std::stable_sort(children.begin(), children.end(), [this](HWND a, HWND b) { return Find(a)->zOrder < Find(b)->zOrder; });
}

bool CWindowTable::HasWindowsOfThread(DWORD thread)
{
    std::lock_guard lock(m_mutex);
    return m_threadWindows.count(thread) != 0;
}

std::vector<HWND> CWindowTable::GetChildren(HWND parent)
{
    std::lock_guard lock(m_mutex);
    const auto children = m_children.find(parent);
    return children != m_children.end() ? children->second : std::vector<HWND>();
}

std::vector<HWND> CWindowTable::GetTopLevelWindowsOfThread(DWORD thread)
{
    std::lock_guard lock(m_mutex);
    std::vector<HWND> windows;
    // Threads have only a count and no list of their windows, so all slots are walked.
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

// The caller holds the lock. For child windows the parent's list is read backwards, giving top to
// bottom, and owned top-level windows in it are skipped. Otherwise parent is ignored and the slots
// are searched, since top-level windows are spread over the lists of their owners.
std::vector<HWND> CWindowTable::ZOrderedSiblingsLocked(HWND parent, bool childWindows)
{
    std::vector<HWND> windows;
    if (childWindows) {
        const auto children = m_children.find(parent);
        if (children == m_children.end())
            return windows;
        for (auto child = children->second.rbegin(); child != children->second.rend(); ++child)
            if ((Find(*child)->style & WS_CHILD) != 0)
                windows.push_back(*child);
        return windows;
    }
    struct CEntry {
        HWND hwnd;
        bool topMost;
        std::int64_t z;
    };
    std::vector<CEntry> entries;
    for (std::uint32_t i = 0; i < m_slots.GetCount(); ++i) {
        const CWindow* window = m_slots.GetAt(i);
        if (window == nullptr || (window->style & WS_CHILD) != 0)
            continue;
        entries.push_back(CEntry{MakeHandle(i), (window->exStyle & WS_EX_TOPMOST) != 0, window->zOrder});
    }
    std::sort(entries.begin(), entries.end(), [](const CEntry& a, const CEntry& b) {
        // A top-most window of place 3 comes before ordinary ones of places 8 and 5, in that
        // order.
        return a.topMost != b.topMost ? a.topMost : a.z > b.z;
    });
    for (const CEntry& entry : entries)
        windows.push_back(entry.hwnd);
    return windows;
}

HWND CWindowTable::FindToPaintBelow(HWND visible, const std::vector<HWND>& passOver)
{
    std::lock_guard lock(m_mutex);
    // Only the start window's existence is checked here; that it is visible is for the caller to
    // know.
    const CWindow* window = Find(visible);
    return window != nullptr ? FindToPaintLocked(visible, *window, passOver) : nullptr;
}

// Siblings do not clip one another, so the lower ones paint first; a child is visible by its
// own style below a visible parent.
HWND CWindowTable::FindToPaintLocked(HWND hwnd, const CWindow& window, const std::vector<HWND>& passOver)
{
    // A window comes before its children. One that is passed over still has its children searched,
    // so they get their turn.
    if ((window.updateRegion != nullptr || window.internalPaint)
        && std::find(passOver.begin(), passOver.end(), hwnd) == passOver.end())
        return hwnd;
    const auto children = m_children.find(hwnd);
    if (children == m_children.end())
        return nullptr;
    for (HWND child : children->second) {
        const CWindow* childWindow = Find(child);
        // Leaves out owned top-level windows, which share the list, and hidden children together
        // with all below them.
        if ((childWindow->style & (WS_CHILD | WS_VISIBLE)) != (WS_CHILD | WS_VISIBLE))
            continue;
        if (HWND found = FindToPaintLocked(child, *childWindow, passOver))
            return found;
    }
    return nullptr;
}

HWND CWindowTable::GetNeighbour(HWND hwnd, bool above)
{
    std::lock_guard lock(m_mutex);
    const CWindow* window = Find(hwnd);
    if (window == nullptr)
        return nullptr;
    if ((window->style & WS_CHILD) == 0) {
        // Top-level neighbours come from the order of the whole process, as the next window may
        // have another owner or none.
        const std::vector<HWND> siblings = ZOrderedSiblingsLocked(nullptr, false);
        const auto at = std::find(siblings.begin(), siblings.end(), hwnd);
        if (at == siblings.end())
            return nullptr;
        if (above)
            return at != siblings.begin() ? *(at - 1) : nullptr;
        return at + 1 != siblings.end() ? *(at + 1) : nullptr;
    }
    const std::vector<HWND>& children = ChildrenOf(window->parent);
    const auto at = std::find(children.begin(), children.end(), hwnd);
    if (at == children.end())
        return nullptr;
    // The list runs from the bottom up; windows that are not children are no siblings.
    if (above) {
        for (auto next = at + 1; next != children.end(); ++next)
            if ((Find(*next)->style & WS_CHILD) != 0)
                return *next;
    } else {
        // A reverse iterator made from at refers to the element before it, so the walk starts at
        // the next lower window and not at the window itself.
        for (auto next = std::make_reverse_iterator(at); next != children.rend(); ++next)
            if ((Find(*next)->style & WS_CHILD) != 0)
                return *next;
    }
    return nullptr;
}

void CWindowTable::PlaceAtTop(HWND hwnd)
{
    std::lock_guard lock(m_mutex);
    CWindow* window = Find(hwnd);
    if (window == nullptr)
        return;
    // No window has a place above m_topZ, so the next number is the highest and a rotation can
    // replace a sort: with B raised, the list A, B, C becomes A, C, B.
    window->zOrder = ++m_topZ;
    std::vector<HWND>& children = ChildrenOf(window->parent);
    const auto at = std::find(children.begin(), children.end(), hwnd);
    if (at != children.end())
        std::rotate(at, at + 1, children.end());
}

void CWindowTable::PlaceAtBottom(HWND hwnd)
{
    std::lock_guard lock(m_mutex);
    CWindow* window = Find(hwnd);
    if (window == nullptr)
        return;
    // The mirror of PlaceAtTop: m_bottomZ is never above a place in use. With C lowered, the list
    // A, B, C becomes C, A, B.
    window->zOrder = --m_bottomZ;
    std::vector<HWND>& children = ChildrenOf(window->parent);
    const auto at = std::find(children.begin(), children.end(), hwnd);
    if (at != children.end())
        std::rotate(children.begin(), at, at + 1);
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
    // Taken out before the other window is looked up, as erasing would shift the position found.
    std::erase(siblings, hwnd);
    auto at = std::find(siblings.begin(), siblings.end(), above);
    // The other window is no sibling, so nothing has been changed yet and nothing will be.
    if (at == siblings.end())
        return;
    // This list runs from the top down, so the entry after the reference lies just below it: C
    // placed below A turns A, B, C into A, C, B.
    siblings.insert(at + 1, hwnd);
    // Numbers start just over m_bottomZ: at -2, three siblings get -1, 0 and 1 from the bottom up,
    // and m_bottomZ stays below them all.
    std::int64_t z = m_bottomZ;
    std::vector<HWND> parents;
    for (auto it = siblings.rbegin(); it != siblings.rend(); ++it) {
        CWindow* sibling = Find(*it);
        sibling->zOrder = ++z;
        // Top-level siblings can have different owners, and each owner's list has to be sorted
        // again after the renumbering.
        if (std::find(parents.begin(), parents.end(), sibling->parent) == parents.end())
            parents.push_back(sibling->parent);
    }
    // Many siblings can be numbered past the old top; the next PlaceAtTop or Add must still come
    // out above them.
    m_topZ = std::max(m_topZ, z);
    for (HWND parent : parents)
        SortChildrenOf(parent);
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
    // Index 5 in generation 3 gives 0x0000000300000005.
    std::uint64_t value = (static_cast<std::uint64_t>(m_slots.GetGeneration(index)) << 32) | index;
    return reinterpret_cast<HWND>(static_cast<std::uintptr_t>(value));
}

} // namespace Platform
