#pragma once

#include <X11/Xlib.h>

#include <vector>

namespace Platform::X11 {

// Xlib's error handler belongs to the whole process, and the host has its own, which it may
// swap at any moment on its own thread: ours never replaces it. Instead, every error of a
// connection of ours is taken by a hook of that connection alone, before Xlib would pass it to
// the process's handler, from the first trap (or Watch) to the connection's closing. Errors read
// while a trap lives are collected, never fatal: a window that vanished on the server (the host
// destroyed its window) is an ordinary event here. Errors read outside any trap are told once on
// the standard error and dropped. Errors of other connections never come here.
class CX11ErrorTrap {
public:
    explicit CX11ErrorTrap(Display* display);
    ~CX11ErrorTrap();
    CX11ErrorTrap(const CX11ErrorTrap&) = delete;
    CX11ErrorTrap& operator=(const CX11ErrorTrap&) = delete;

    // The resources named by the BadWindow and BadDrawable errors collected so far (only
    // the requests whose replies or errors were read count: XSync first to see all).
    std::vector<XID> TakeVanishedWindows();
    // The errors read since this trap began.
    int GetErrorCount() const;

    // Takes the connection's errors from now on, as the traps do: called once it is opened, so
    // that none of its errors, trapped or not, ever reaches the process's handler.
    static void Watch(Display* display);

    // Makes the state the traps share now. An object of static storage that traps on a thread
    // of its own calls it from its constructor, so that the state outlives that object's
    // destructor, which still joins the thread, when the module is unloaded.
    static void PrepareSharedState();

private:
    Display* m_display;
    int m_countBefore = 0;
};

} // namespace Platform::X11
