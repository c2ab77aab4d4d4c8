#pragma once

#include "Platform/Win32/Messages.h"
#include "Platform/System/Clock.h"
#include "Platform/System/Threads.h"
#include "PlatformX11/X11WindowTree.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <mutex>
#include <set>
#include <string>
#include <thread>
#include <utility>
#include <vector>

namespace X11Tests {

// Plays the host: a connection of its own and a plain top-level X window, the window whose id
// the editor gets. Input comes through XTest, as from the user.
class CX11TestHost {
public:
    // A window never shown serves a user's side that only types and clicks: under a window manager,
    // a window shown takes the keyboard.
    CX11TestHost(int width, int height, bool shown = true) : m_display(XOpenDisplay(nullptr))
    {
        if (m_display == nullptr)
            return;
        const int screen = DefaultScreen(m_display);
        m_window = XCreateSimpleWindow(m_display, RootWindow(m_display, screen), 0, 0, width, height, 0, 0,
                                       BlackPixel(m_display, screen));
        // Hosts take the button presses of their own window; only one client may.
        XSelectInput(m_display, m_window, ButtonPressMask | StructureNotifyMask);
        if (shown)
            XMapWindow(m_display, m_window);
        XSync(m_display, False);
    }
    ~CX11TestHost()
    {
        if (m_display == nullptr)
            return;
        if (m_window != None)
            DestroyWindow();
        XCloseDisplay(m_display);
    }
    CX11TestHost(const CX11TestHost&) = delete;
    CX11TestHost& operator=(const CX11TestHost&) = delete;

    Display* GetDisplay() const { return m_display; }
    Window GetWindow() const { return m_window; }
    void* GetWindowId() const { return reinterpret_cast<void*>(static_cast<std::uintptr_t>(m_window)); }

    void DestroyWindow()
    {
        XDestroyWindow(m_display, m_window);
        XSync(m_display, False);
        m_window = None;
        // The keyboard focus came back to this window when an editor window in it that had it
        // went, and now goes nowhere: a window manager would pass it on. The tests' server has
        // none, so the focus follows the pointer again, as on a fresh server; else the keys
        // of every later test on the server are lost.
        Window focus = None;
        int revert = 0;
        XGetInputFocus(m_display, &focus, &revert);
        if (focus == None) {
            XSetInputFocus(m_display, PointerRoot, RevertToPointerRoot, CurrentTime);
            XSync(m_display, False);
        }
    }

    // The windows the editor made in the host's window, bottom first.
    std::vector<Window> GetChildren(Window parent) const { return ListChildWindows(m_display, parent); }
    Window GetEditorWindow() const
    {
        std::vector<Window> children = GetChildren(m_window);
        return children.empty() ? None : children.front();
    }

    // Whether the server gives the keyboard to the window or one of its children.
    bool HasKeyboardFocus(Window window) const
    {
        Window focus = None;
        int revert = 0;
        XGetInputFocus(m_display, &focus, &revert);
        for (Window inner = focus; inner != None && inner != PointerRoot;) {
            if (inner == window)
                return true;
            Window root = None;
            Window parent = None;
            Window* children = nullptr;
            unsigned int count = 0;
            if (XQueryTree(m_display, inner, &root, &parent, &children, &count) == 0)
                return false;
            if (children != nullptr)
                XFree(children);
            inner = parent == root ? None : parent;
        }
        return false;
    }

    // The first shown top-level window, the host's aside, that the test wants. The server is
    // held while looking, since the back-end's own connection makes and destroys windows
    // meanwhile.
    Window FindShownTopLevelWindow(const std::function<bool(Window)>& wanted) const
    {
        Window found = None;
        XGrabServer(m_display);
        for (Window window : GetChildren(DefaultRootWindow(m_display)))
            if (found == None && window != m_window && IsShown(window) && wanted(window))
                found = window;
        XUngrabServer(m_display);
        XFlush(m_display);
        return found;
    }

    // WM_NAME, empty without one.
    std::string GetTitle(Window window) const
    {
        char* name = nullptr;
        std::string title;
        if (XFetchName(m_display, window, &name) != 0 && name != nullptr)
            title = name;
        if (name != nullptr)
            XFree(name);
        return title;
    }

    // _NET_WM_WINDOW_TYPE, None without one.
    Atom GetWindowType(Window window) const
    {
        Atom type = None;
        int format = 0;
        unsigned long count = 0;
        unsigned long after = 0;
        unsigned char* data = nullptr;
        Atom found = None;
        if (XGetWindowProperty(m_display, window, XInternAtom(m_display, "_NET_WM_WINDOW_TYPE", False), 0, 1, False,
                               XA_ATOM, &type, &format, &count, &after, &data) == Success
            && data != nullptr) {
            if (count == 1)
                found = *reinterpret_cast<Atom*>(data);
            XFree(data);
        }
        return found;
    }

    bool IsShown(Window window) const
    {
        XWindowAttributes attributes;
        return window != None && XGetWindowAttributes(m_display, window, &attributes) != 0
            && attributes.map_state == IsViewable;
    }

    // 0xRRGGBB as the server shows it; 0xFF000000 when it cannot be read.
    std::uint32_t GetPixel(Window window, int x, int y) const
    {
        if (!IsShown(window))
            return 0xFF000000u;
        XImage* image = XGetImage(m_display, window, x, y, 1, 1, AllPlanes, ZPixmap);
        if (image == nullptr)
            return 0xFF000000u;
        const auto pixel = static_cast<std::uint32_t>(XGetPixel(image, 0, 0) & 0xFFFFFF);
        XDestroyImage(image);
        return pixel;
    }

    // The window's pixels as 0xRRGGBB, row by row, as the server shows them; empty when the
    // window is not shown or is smaller.
    std::vector<std::uint32_t> GetPixels(Window window, int width, int height) const
    {
        std::vector<std::uint32_t> pixels;
        XWindowAttributes attributes;
        if (!IsShown(window) || XGetWindowAttributes(m_display, window, &attributes) == 0 || attributes.width < width
            || attributes.height < height)
            return pixels;
        XImage* image = XGetImage(m_display, window, 0, 0, width, height, AllPlanes, ZPixmap);
        if (image == nullptr)
            return pixels;
        pixels.reserve(static_cast<std::size_t>(width) * height);
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x)
                pixels.push_back(static_cast<std::uint32_t>(XGetPixel(image, x, y) & 0xFFFFFF));
        XDestroyImage(image);
        return pixels;
    }

    void MovePointer(int rootX, int rootY)
    {
        XTestFakeMotionEvent(m_display, DefaultScreen(m_display), rootX, rootY, CurrentTime);
        XSync(m_display, False);
    }
    void Button(unsigned int button, bool down)
    {
        XTestFakeButtonEvent(m_display, button, down ? True : False, CurrentTime);
        XSync(m_display, False);
    }
    void Click(int rootX, int rootY, unsigned int button = 1)
    {
        MovePointer(rootX, rootY);
        Button(button, true);
        Button(button, false);
    }
    // Two clicks at a point of the window, sent together: the server stamps them close in time
    // however slowly this thread runs, so they make a double click.
    void DoubleClickIn(Window window, int x, int y)
    {
        const auto [rootX, rootY] = ToRoot(window, x, y);
        XTestFakeMotionEvent(m_display, DefaultScreen(m_display), rootX, rootY, CurrentTime);
        for (int click = 0; click < 2; ++click) {
            XTestFakeButtonEvent(m_display, 1, True, CurrentTime);
            XTestFakeButtonEvent(m_display, 1, False, CurrentTime);
        }
        XSync(m_display, False);
    }
    // A click at a point of the window, where the server shows the window now.
    void ClickIn(Window window, int x, int y, unsigned int button = 1)
    {
        const auto [rootX, rootY] = ToRoot(window, x, y);
        Click(rootX, rootY, button);
    }
    // The pointer to a point of the window, where the server shows the window now.
    void MovePointerIn(Window window, int x, int y)
    {
        const auto [rootX, rootY] = ToRoot(window, x, y);
        MovePointer(rootX, rootY);
    }
    std::pair<int, int> ToRoot(Window window, int x, int y) const
    {
        int rootX = 0;
        int rootY = 0;
        Window child = None;
        XTranslateCoordinates(m_display, window, DefaultRootWindow(m_display), x, y, &rootX, &rootY, &child);
        return {rootX, rootY};
    }
    // A key pressed again before its release repeats, as a held key does.
    void Key(KeySym symbol, bool down)
    {
        XTestFakeKeyEvent(m_display, XKeysymToKeycode(m_display, symbol), down ? True : False, CurrentTime);
        XSync(m_display, False);
    }
    // Keeps the keyboard focus on its own top-level and reads the keys there, as plain Xlib and
    // Qt hosts do: a key pressed over a child window that takes no keys comes here.
    void HoldKeyboardFocus()
    {
        XSelectInput(m_display, m_window, ButtonPressMask | StructureNotifyMask | KeyPressMask | KeyReleaseMask);
        XSetInputFocus(m_display, m_window, RevertToParent, CurrentTime);
        XSync(m_display, False);
    }
    // The unshifted symbols of the keys pressed in the host's window since the last call.
    std::vector<KeySym> TakeKeyPresses()
    {
        XSync(m_display, False);
        XEvent event;
        std::vector<KeySym> presses;
        while (XCheckTypedWindowEvent(m_display, m_window, KeyPress, &event))
            presses.push_back(XLookupKeysym(&event.xkey, 0));
        return presses;
    }
    void TypeKey(KeySym symbol)
    {
        const KeyCode code = XKeysymToKeycode(m_display, symbol);
        XTestFakeKeyEvent(m_display, code, True, CurrentTime);
        XTestFakeKeyEvent(m_display, code, False, CurrentTime);
        XSync(m_display, False);
    }

private:
    Display* m_display;
    Window m_window = None;
};

// The host's error handler for as long as the object lives: the windows a test looks at may go
// while it looks, and Xlib's own handler would end the process.
class CQuietHostErrors {
public:
    CQuietHostErrors() : m_previous(XSetErrorHandler([](Display*, XErrorEvent*) { return 0; })) {}
    ~CQuietHostErrors() { XSetErrorHandler(m_previous); }
    CQuietHostErrors(const CQuietHostErrors&) = delete;
    CQuietHostErrors& operator=(const CQuietHostErrors&) = delete;

private:
    XErrorHandler m_previous;
};

// Sends the window a WM_PROTOCOLS message as a window manager does ("WM_DELETE_WINDOW",
// "WM_TAKE_FOCUS"), with the time of the event that caused it.
// The window with the server's keyboard focus; None when the focus follows the pointer.
inline Window FindFocus(Display* display)
{
    Window focus = None;
    int revertTo = 0;
    XGetInputFocus(display, &focus, &revertTo);
    return focus == PointerRoot ? None : focus;
}

inline void SendWindowManagerProtocol(Display* display, Window window, const char* protocol, Time time = CurrentTime)
{
    XEvent event{};
    event.xclient.type = ClientMessage;
    event.xclient.window = window;
    event.xclient.message_type = XInternAtom(display, "WM_PROTOCOLS", False);
    event.xclient.format = 32;
    event.xclient.data.l[0] = static_cast<long>(XInternAtom(display, protocol, False));
    event.xclient.data.l[1] = static_cast<long>(time);
    XSendEvent(display, window, False, NoEventMask, &event);
    XSync(display, False);
}

// Ends the modal loops of the thread that made it (a box, a chooser, a menu) when they still
// run after the limit, so that a test whose user never gets through fails instead of hanging:
// the layer's modal loops leave at a quit request, and leave it queued for the next one.
class CModalLoopWatchdog {
public:
    // The limit only ends a loop that never ends: generous, for a loaded machine.
    explicit CModalLoopWatchdog(std::chrono::seconds limit = std::chrono::seconds(60))
        : m_thread(Platform::GetCurrentThreadId()), m_watch([this, limit] { Watch(limit); })
    {
    }
    ~CModalLoopWatchdog() { Stop(); }
    CModalLoopWatchdog(const CModalLoopWatchdog&) = delete;
    CModalLoopWatchdog& operator=(const CModalLoopWatchdog&) = delete;

    // Stops watching, on the thread that made it; true when a loop had to be ended. The quit
    // request left is taken, so the thread's later loops run.
    bool Stop()
    {
        {
            std::lock_guard lock(m_mutex);
            m_stopped = true;
        }
        m_changed.notify_all();
        if (m_watch.joinable())
            m_watch.join();
        Platform::MSG msg;
        while (m_fired && Platform::PeekMessage(&msg, nullptr, Platform::WM_QUIT, Platform::WM_QUIT, Platform::PM_REMOVE)) {
        }
        return m_fired;
    }

private:
    void Watch(std::chrono::seconds limit)
    {
        std::unique_lock lock(m_mutex);
        if (m_changed.wait_for(lock, limit, [this] { return m_stopped; }))
            return;
        m_fired = true;
        Platform::PostThreadMessage(m_thread, Platform::WM_QUIT, 0, 0);
    }

    const Platform::DWORD m_thread;
    std::mutex m_mutex;
    std::condition_variable m_changed;
    bool m_stopped = false;
    bool m_fired = false;
    std::thread m_watch;
};

// The threads of the process. A thread started and ended first lets a sanitizer's run time
// start the threads it starts with the first one, so that they count before and after alike.
inline int CountThreads()
{
    std::thread([] {}).join();
    const std::filesystem::directory_iterator tasks("/proc/self/task");
    return static_cast<int>(std::distance(tasks, std::filesystem::directory_iterator()));
}

// The ids of the process's threads, after a thread started and ended as CountThreads does.
inline std::set<std::string> ListThreads()
{
    std::thread([] {}).join();
    std::set<std::string> ids;
    for (const auto& task : std::filesystem::directory_iterator("/proc/self/task"))
        ids.insert(task.path().filename().string());
    return ids;
}

// The threads running now that did not run then: a thread of an earlier test that ends
// meanwhile does not hide one that was started and left.
inline int CountThreadsStartedSince(const std::set<std::string>& then)
{
    int started = 0;
    for (const std::string& id : ListThreads())
        started += then.count(id) == 0 ? 1 : 0;
    return started;
}

// The longest a host's idle call may take and still count as one that waited for nothing. A call
// that waited for the editor's thread would wait until the thread answered or the host's bound ran
// out; a busy machine may keep a call that waits for nothing off its processor for some hundred
// milliseconds, and that must not decide the verdict.
constexpr std::chrono::milliseconds kUnwaitedCallLimit{1000};

// Makes a host's idle calls on the calling thread, one every period, until the condition holds;
// false when it still does not after the limit. The limit only ends a wait for what never comes:
// a two-processor machine kept busy, under the thread sanitizer, with a window manager and a
// helper process of the module's to schedule, has taken over 20 seconds for what comes.
inline bool IdleUntil(const std::function<bool()>& condition, const std::function<void()>& idle,
                      std::chrono::milliseconds period = std::chrono::milliseconds(20),
                      std::chrono::milliseconds limit = std::chrono::seconds(60))
{
    const auto end = std::chrono::steady_clock::now() + limit;
    while (!condition()) {
        if (std::chrono::steady_clock::now() > end)
            return false;
        idle();
        std::this_thread::sleep_for(period);
    }
    return true;
}

// The window's whole picture once it held still over ten idle calls: the editor's thread took
// the input sent before and the messages it posted, so the next input finds the controls free.
// Empty when the window is not shown.
inline std::vector<std::uint32_t> SettledPicture(const CX11TestHost& host, Window window,
                                                 const std::function<void()>& idle)
{
    XWindowAttributes attributes;
    if (XGetWindowAttributes(host.GetDisplay(), window, &attributes) == 0)
        return {};
    std::vector<std::uint32_t> picture;
    int still = 0;
    IdleUntil([&] {
        std::vector<std::uint32_t> now = host.GetPixels(window, attributes.width, attributes.height);
        still = !now.empty() && now == picture ? still + 1 : 0;
        picture = std::move(now);
        return still >= 10;
    }, idle);
    return picture;
}

// Pumps the calling thread's messages as a host's idle calls do, every few milliseconds (the
// thread waits for its messages and its connection meanwhile), or makes the given idle calls,
// until the condition holds; false after a minute, a bound that only ends a wait for what never
// comes (a busy machine under the thread sanitizer is slow).
inline bool PumpUntil(const std::function<bool()>& condition, const std::function<void()>& idle = {})
{
    if (idle)
        return IdleUntil(condition, idle, std::chrono::milliseconds(10), std::chrono::seconds(60));
    const std::uint64_t end = Platform::GetTickCount64() + 60000;
    const Platform::UINT_PTR timer = Platform::SetTimer(nullptr, 0, 10, nullptr);
    bool met = false;
    while (!(met = condition()) && Platform::GetTickCount64() < end) {
        Platform::MSG msg;
        if (Platform::GetMessage(&msg, nullptr, 0, 0) <= 0)
            break;
        Platform::DispatchMessage(&msg);
        Platform::ProcessPendingMessages();
    }
    Platform::KillTimer(nullptr, timer);
    return met;
}

} // namespace X11Tests
