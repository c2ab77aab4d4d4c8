#pragma once

#include "Platform/System/TGenerationSlots.h"
#include "Platform/Win32/AsciiCase.h"
#include "Platform/Win32/Types.h"

#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <unordered_map>
#include <vector>

namespace Platform {

// One of a window's two standard scroll bars.
struct CScrollBarState {
    int minimum = 0;
    int maximum = 100;
    UINT page = 0;
    int position = 0;
    int trackPosition = 0;
    // The part the left button went down on (see ScrollBarInternals.h), and for the thumb how
    // far into it the pointer took it.
    int pressedPart = 0;
    int grabOffset = 0;
};

// Places and sizes a window may take: a place within 2^24 of the origin, a size up to 2^24.
// Hosts and skins may ask for anything; within these bounds the sums that rectangles, origins
// and margins make stay far from the limits of int.
constexpr int kMaxWindowCoordinate = 1 << 24;
inline int ClampWindowCoordinate(int value)
{
    return value < -kMaxWindowCoordinate ? -kMaxWindowCoordinate : value > kMaxWindowCoordinate ? kMaxWindowCoordinate : value;
}
inline int ClampWindowExtent(int value)
{
    return value < 0 ? 0 : value > kMaxWindowCoordinate ? kMaxWindowCoordinate : value;
}

// The state of one window.
struct CWindow {
    DWORD thread = 0;
    // The parent of a child window; the owner of a top-level window.
    HWND parent = nullptr;
    ATOM classAtom = 0;
    UINT classStyle = 0;
    HCURSOR classCursor = nullptr;
    HBRUSH classBackground = nullptr;
    WNDPROC procedure = nullptr;
    LONG_PTR userData = 0;
    LONG_PTR id = 0;
    HINSTANCE instance = nullptr;
    DWORD style = 0;
    DWORD exStyle = 0;
    std::string title;
    std::vector<BYTE> extra;
    // Names compare without regard to ASCII case.
    std::map<std::string, HANDLE, CAsciiCaseLess> properties;
    // Position in the parent's client area (the screen's for a top-level window) and size.
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
    // The pixels of a top-level window, made by the drawing calls on first use; children
    // draw into their top-level's pixels.
    std::shared_ptr<void> image;
    // Place among its siblings: higher is nearer the top.
    std::int64_t zOrder = 0;
    // What is to be repainted, in client coordinates (null: nothing), and whether the
    // background is to be erased first; an internal paint asks for WM_PAINT without a region.
    std::shared_ptr<void> updateRegion;
    bool eraseBackground = false;
    bool internalPaint = false;
    BYTE layeredAlpha = 255;
    DWORD layeredFlags = 0;
    // Keeps its own pixels although it is a child (see SetWindowOwnsPixels).
    bool ownPixels = false;
    // A window the layer did not create (a host's window): no class, no procedure of its own.
    bool foreign = false;
    bool destroying = false;
    // SB_HORZ, then SB_VERT.
    CScrollBarState scrollBars[2];
};

// Every window of the process in slots. A handle is the slot's index with the slot's
// generation above it, so a handle of a destroyed window is never alive again.
class CWindowTable {
public:
    static CWindowTable& GetInstance();

    HWND Add(std::unique_ptr<CWindow> window);
    std::unique_ptr<CWindow> Remove(HWND hwnd);

    // Runs f(CWindow&) under the table's lock when the window is alive; false otherwise.
    // f must not call back into the window functions.
    template <typename F>
    bool Access(HWND hwnd, F&& f)
    {
        std::lock_guard lock(m_mutex);
        CWindow* window = Find(hwnd);
        if (window == nullptr)
            return false;
        f(*window);
        return true;
    }

    // Runs f(const CWindow&) under one hold of the lock for the window and then for each
    // window f answers with, until it answers null; false when a window reached is not alive.
    // f must not call back into the window functions.
    template <typename F>
    bool AccessChain(HWND hwnd, F&& f)
    {
        std::lock_guard lock(m_mutex);
        while (hwnd != nullptr) {
            const CWindow* window = Find(hwnd);
            if (window == nullptr)
                return false;
            hwnd = f(*window);
        }
        return true;
    }

    // Every window whose parent (or owner) it is.
    std::vector<HWND> GetChildren(HWND parent);
    // Gives a window another parent (a child) or owner (a top-level window), or, with
    // ownerOnly, only a top-level window another owner; false for a window not alive.
    bool ChangeParent(HWND hwnd, HWND parent, bool ownerOnly, HWND& previous);
    // Whether the thread has any window left, child windows included.
    bool HasWindowsOfThread(DWORD thread);
    // The windows of a thread that have no parent on it: top-level windows, owned or not, and
    // children of other threads' windows.
    std::vector<HWND> GetTopLevelWindowsOfThread(DWORD thread);
    // The child windows of a parent, or the top-level windows for null, from the top down
    // (top-most windows first among top-level ones).
    std::vector<HWND> GetZOrderedSiblings(HWND parent);
    // The first window at or below a visible one, lower siblings first, that is visible, has
    // something to paint and is not passed over; null when none.
    HWND FindToPaintBelow(HWND visible, const std::vector<HWND>& passOver);
    // The sibling just above (GW_HWNDPREV) or just below (GW_HWNDNEXT) a window, or null.
    HWND GetNeighbour(HWND hwnd, bool above);
    // Places a window at the top of its siblings, at the bottom, or just below another.
    void PlaceAtTop(HWND hwnd);
    void PlaceAtBottom(HWND hwnd);
    void PlaceBelow(HWND hwnd, HWND above);

private:
    CWindow* Find(HWND hwnd);
    HWND MakeHandle(std::uint32_t index) const;

    std::vector<HWND> ZOrderedSiblingsLocked(HWND parent, bool childWindows);
    std::vector<HWND>& ChildrenOf(HWND parent) { return m_children[parent]; }
    void ForgetChild(HWND parent, HWND child);
    void SortChildrenOf(HWND parent);
    HWND FindToPaintLocked(HWND hwnd, const CWindow& window, const std::vector<HWND>& passOver);

    std::mutex m_mutex;
    TGenerationSlots<CWindow> m_slots;
    // The windows of each thread that has any.
    std::map<DWORD, std::size_t> m_threadWindows;
    // The windows whose parent (or owner) each window is, from the bottom up: the walks
    // through one window's children never visit the others of the process.
    std::unordered_map<HWND, std::vector<HWND>> m_children;
    std::int64_t m_topZ = 0;
    std::int64_t m_bottomZ = 0;
};

} // namespace Platform
