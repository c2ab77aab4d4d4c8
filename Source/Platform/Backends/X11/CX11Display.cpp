#include "Platform/Backends/X11/CX11Display.h"

#include "Platform/Backends/X11/CX11Clipboard.h"
#include "Platform/Backends/X11/CX11DragInput.h"
#include "Platform/Backends/X11/CX11ErrorTrap.h"
#include "Platform/Backends/X11/X11DefaultDisplay.h"
#include "Platform/Backends/X11/X11ResourceRange.h"

#include "Platform/DragDrop/Clipboard.h"

#include "Platform/System/ProcessFork.h"
#include "Platform/System/Threads.h"
#include "Platform/Win32/CThreadQueues.h"
#include "Platform/Win32/Constants.h"
#include "Platform/Win32/IThreadEventSource.h"
#include "Platform/Win32/Messages.h"
#include "Platform/Win32/Windows.h"

#include <algorithm>
#include <cstdint>
#include <new>
#include <vector>

namespace Platform::X11 {

namespace {

// Programs that link the back-end whole (its tests) get it without asking.
const bool registered = (RegisterX11DisplayAsDefault(), true);

} // namespace

CX11Display& CX11Display::GetInstance()
{
    static CX11Display display;
    return display;
}

// The connections left at the program's end close under traps. A child of a fork forgets the
// connections of its parent's threads without closing them: their sockets carry the parent's
// requests too, and one request of the child's (the close's own) would break the parent's
// stream.
CX11Display::CX11Display()
{
    CX11ErrorTrap::PrepareSharedState();
    RunAroundFork(nullptr, nullptr, [] { GetInstance().ForgetConnectionsInChild(); });
}

// Never destroyed: the old map and lock may be halfway through a change of a thread that is not
// here.
void CX11Display::ForgetConnectionsInChild()
{
    new (&m_mutex) std::mutex();
    new (&m_connections) std::map<DWORD, std::unique_ptr<CX11Connection>>();
    m_count.store(0);
}

void RegisterX11DisplayAsDefault()
{
    RegisterDefaultDisplayBackend(&CX11Display::GetInstance());
    RegisterDefaultClipboardProvider(&CX11Clipboard::GetInstance());
    RegisterDefaultDragInputProvider(&CX11DragInput::GetInstance());
}

HWND CX11Display::AdoptHostWindow(void* hostWindowId)
{
    const DWORD thread = GetCurrentThreadId();
    CX11Connection* connection = nullptr;
    {
        std::lock_guard lock(m_mutex);
        auto found = m_connections.find(thread);
        if (found == m_connections.end()) {
            std::unique_ptr<CX11Connection> opened = CX11Connection::Open(thread);
            if (opened == nullptr)
                return nullptr;
            found = m_connections.emplace(thread, std::move(opened)).first;
            ++m_count;
            SetThreadEventSource(found->second.get());
        }
        connection = found->second.get();
    }
    // Only this thread removes its connection, so it stays while the lock is not held.
    const HWND hwnd = connection->Adopt(static_cast<Window>(reinterpret_cast<std::uintptr_t>(hostWindowId)));
    if (hwnd == nullptr)
        CloseIfUnused(thread);
    return hwnd;
}

bool CX11Display::IsDisplayReachable()
{
    Display* display = XOpenDisplay(nullptr);
    if (display == nullptr)
        return false;
    CX11ErrorTrap::Watch(display);
    XCloseDisplay(display);
    return true;
}

void CX11Display::ReleaseHostWindow(HWND hwnd)
{
    const DWORD owner = GetWindowThreadProcessId(hwnd, nullptr);
    const DWORD self = GetCurrentThreadId();
    if (owner != 0 && owner != self) {
        // Its own thread destroys it the next time it pumps; nobody waits for that.
        PostMessage(hwnd, WM_CLOSE, 0, 0);
        return;
    }
    CX11Connection* connection = nullptr;
    {
        std::lock_guard lock(m_mutex);
        auto found = m_connections.find(self);
        if (found == m_connections.end())
            return;
        connection = found->second.get();
    }
    if (owner != 0 && connection->IsHostWindow(hwnd))
        connection->Release(hwnd);
    CloseIfUnused(self);
}

template <typename F>
void CX11Display::WithConnectionOf(HWND hwnd, F&& f)
{
    if (m_count.load() == 0)
        return;
    const DWORD owner = GetWindowThreadProcessId(hwnd, nullptr);
    {
        std::lock_guard lock(m_mutex);
        auto found = m_connections.find(owner);
        if (found == m_connections.end())
            return;
        f(*found->second);
    }
    if (owner != GetCurrentThreadId())
        if (std::shared_ptr<CMessageQueue> queue = CThreadQueues::GetInstance().Find(owner))
            queue->Wake();
}

void CX11Display::OnWindowChanged(HWND hwnd)
{
    WithConnectionOf(hwnd, [&](CX11Connection& connection) { connection.MarkChanged(hwnd); });
}

void CX11Display::OnPixelsChanged(HWND hwnd, const RECT& rect)
{
    WithConnectionOf(hwnd, [&](CX11Connection& connection) { connection.AddDamage(hwnd, rect); });
}

// Windows are destroyed on their own thread, so the connection is the calling thread's.
void* CX11Display::GetNativeWindowId(HWND hwnd)
{
    // The window's own thread makes its X windows, on its own connection.
    if (GetWindowThreadProcessId(hwnd, nullptr) != GetCurrentThreadId())
        return nullptr;
    CX11Connection* connection = GetThreadConnection();
    const Window id = connection != nullptr ? connection->AttachForeignWindow(hwnd) : None;
    return reinterpret_cast<void*>(static_cast<std::uintptr_t>(id));
}

// A connection of the caller's own, for a moment: those of the threads are theirs alone, and a
// thread parked by the process's end may have left its connection in the middle of a request.
// The windows the threads' connections made leave the host's window unmapped, for the root.
void CX11Display::WithdrawFromHostWindow(void* hostWindowId)
{
    std::vector<CX11ResourceRange> ranges;
    {
        std::lock_guard lock(m_mutex);
        for (const auto& [thread, connection] : m_connections)
            ranges.push_back(GetResourceRange(connection->GetDisplay()));
    }
    if (ranges.empty())
        return;
    Display* display = XOpenDisplay(nullptr);
    if (display == nullptr)
        return;
    CX11ErrorTrap::Watch(display);
    {
        // The host may have destroyed its window already: an ordinary error here.
        CX11ErrorTrap trap(display);
        const auto host = static_cast<Window>(reinterpret_cast<std::uintptr_t>(hostWindowId));
        Window root = None;
        Window parent = None;
        Window* children = nullptr;
        unsigned int count = 0;
        if (XQueryTree(display, host, &root, &parent, &children, &count) != 0) {
            for (unsigned int i = 0; i < count; ++i) {
                if (std::none_of(ranges.begin(), ranges.end(),
                                 [child = children[i]](const CX11ResourceRange& range) { return range.Holds(child); }))
                    continue;
                XUnmapWindow(display, children[i]);
                XReparentWindow(display, children[i], root, 0, 0);
            }
            if (children != nullptr)
                XFree(children);
        }
        XSync(display, False);
    }
    XCloseDisplay(display);
}

void CX11Display::OnWindowDestroyed(HWND hwnd)
{
    if (m_count.load() == 0)
        return;
    const DWORD self = GetCurrentThreadId();
    CX11Connection* connection = nullptr;
    {
        std::lock_guard lock(m_mutex);
        auto found = m_connections.find(self);
        if (found == m_connections.end())
            return;
        connection = found->second.get();
    }
    connection->Forget(hwnd);
    CloseIfUnused(self);
}

bool CX11Display::IsThreadConnected()
{
    std::lock_guard lock(m_mutex);
    return m_connections.count(GetCurrentThreadId()) != 0;
}

CX11Connection* CX11Display::GetThreadConnection()
{
    std::lock_guard lock(m_mutex);
    auto found = m_connections.find(GetCurrentThreadId());
    return found != m_connections.end() ? found->second.get() : nullptr;
}

void CX11Display::CloseIfUnused(DWORD thread)
{
    std::unique_ptr<CX11Connection> closing;
    {
        std::lock_guard lock(m_mutex);
        auto found = m_connections.find(thread);
        if (found == m_connections.end() || !found->second->IsEmpty() || found->second->IsDispatching())
            return;
        SetThreadEventSource(nullptr);
        closing = std::move(found->second);
        m_connections.erase(found);
        --m_count;
    }
    closing.reset();
    // Closed after the thread's last window went (its events were being read then).
    CThreadQueues::GetInstance().ReleaseCurrentThreadQueueIfIdle();
}

} // namespace Platform::X11
