#pragma once

#include "Platform/System/TGenerationSlots.h"
#include "Platform/Win32/Types.h"

#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace Platform {

// The state of one window.
struct CWindow {
    DWORD thread = 0;
    HWND parent = nullptr;
    ATOM classAtom = 0;
    WNDPROC procedure = nullptr;
    LONG_PTR userData = 0;
    LONG_PTR id = 0;
    HINSTANCE instance = nullptr;
    DWORD style = 0;
    DWORD exStyle = 0;
    std::string title;
    std::vector<BYTE> extra;
    std::map<std::string, HANDLE> properties;
    // Position in the parent's client area (the screen's for a top-level window) and size.
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
    // The pixels of a top-level window, made by the drawing calls on first use; children
    // draw into their top-level's pixels.
    std::shared_ptr<void> image;
    bool destroying = false;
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

    std::vector<HWND> GetChildren(HWND parent);
    std::vector<HWND> GetTopLevelWindowsOfThread(DWORD thread);

private:
    CWindow* Find(HWND hwnd);
    HWND MakeHandle(std::uint32_t index) const;

    std::mutex m_mutex;
    TGenerationSlots<CWindow> m_slots;
};

} // namespace Platform
