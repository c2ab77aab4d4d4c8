#pragma once

#include "Platform/Backends/X11/CX11Connection.h"
#include "Platform/Backends/X11/CX11GLWindows.h"
#include "Platform/Win32/DisplayBackend.h"

#include <atomic>
#include <map>
#include <memory>
#include <mutex>

namespace Platform::X11 {

// The X11 back-end: linked into a program, it is the default display. A thread gets its own
// connection when it adopts its first host window, and keeps it while it has host windows
// or real windows.
class CX11Display final : public IDisplayBackend {
public:
    static CX11Display& GetInstance();

    HWND AdoptHostWindow(void* hostWindowId) override;
    void ReleaseHostWindow(HWND hwnd) override;
    void OnWindowChanged(HWND hwnd) override;
    void OnWindowDestroyed(HWND hwnd) override;
    void OnPixelsChanged(HWND hwnd, const RECT& rect) override;
    bool WantsEditorThread() const override { return true; }
    // Makes a connection of the caller's own and closes it again.
    bool IsDisplayReachable() override;
    IGLWindowProvider* GetGLWindowProvider() override { return &m_glWindows; }
    void* GetNativeWindowId(HWND hwnd) override;
    void WithdrawFromHostWindow(void* hostWindowId) override;

    // Whether the calling thread has a connection, so that its top-level windows are shown:
    // the back-end's own dialogs and menus need one.
    bool IsThreadConnected();
    // The calling thread's connection, or null; it stays while the thread does not release
    // its last window.
    CX11Connection* GetThreadConnection();

private:
    CX11Display();

    // Runs f(CX11Connection&) for the connection of the window's thread, when it has one;
    // wakes that thread when it is another.
    template <typename F>
    void WithConnectionOf(HWND hwnd, F&& f);
    // Closes the calling thread's connection when nothing of it is left, unless it is reading
    // its events (then the next release closes it).
    void CloseIfUnused(DWORD thread);
    // In the child of a fork, which has none of the threads the connections served.
    void ForgetConnectionsInChild();

    std::mutex m_mutex;
    std::atomic<int> m_count{0};
    std::map<DWORD, std::unique_ptr<CX11Connection>> m_connections;
    CX11GLWindows m_glWindows;
};

} // namespace Platform::X11
