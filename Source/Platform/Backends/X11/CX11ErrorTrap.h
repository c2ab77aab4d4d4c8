#pragma once

#include <X11/Xlib.h>

#include <vector>

namespace Platform::X11 {

// Xlib's error handler belongs to the whole process, and the host has its own. Ours is
// installed only while a trap lives around our requests and reads on our connection, and
// the one that was there is put back afterwards. Errors of our connection are collected, never
// fatal: a window that vanished on the server (the host destroyed its window) is an ordinary
// event here. Errors of other connections go to the handler that was installed before.
class CX11ErrorTrap {
public:
    explicit CX11ErrorTrap(Display* display);
    ~CX11ErrorTrap();
    CX11ErrorTrap(const CX11ErrorTrap&) = delete;
    CX11ErrorTrap& operator=(const CX11ErrorTrap&) = delete;

    // The resources named by the BadWindow and BadDrawable errors collected so far (only
    // the requests whose replies or errors were read count: XSync first to see all).
    std::vector<XID> TakeVanishedWindows();
    int GetErrorCount() const;

    // Makes the state the traps share now. An object of static storage that traps on a thread
    // of its own calls it from its constructor, so that the state outlives that object's
    // destructor, which still joins the thread, when the module is unloaded.
    static void PrepareSharedState();

private:
    Display* m_display;
};

} // namespace Platform::X11
