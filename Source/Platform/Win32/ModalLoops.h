#pragma once

#include "Platform/Win32/Types.h"

// The loops that hand out a thread's messages until a box, dialog, menu or helper program is
// done. Each one announces itself while it runs, so that whoever drives the thread learns when
// it starts waiting for the user (a host's call waiting for it must not wait that long) and can
// end a loop as cancelled (the editor it belongs to is closing).
namespace Platform {

class CModalLoop;

class IModalLoopListener {
public:
    // Called on the loop's own thread, as the loop begins and as it ends.
    virtual void OnModalLoopBegun(CModalLoop& loop) = 0;
    virtual void OnModalLoopEnded(CModalLoop& loop) = 0;
    virtual ~IModalLoopListener() = default;
};

// For the calling thread; null detaches. The listener must stay until it is detached.
void SetThreadModalLoopListener(IModalLoopListener* listener);

// Lives on the stack of a modal loop for as long as the loop runs.
class CModalLoop {
public:
    // The window is the box's, the dialog's or the menu's; a helper program's loop names the
    // window that owns it.
    explicit CModalLoop(HWND window);
    ~CModalLoop();
    CModalLoop(const CModalLoop&) = delete;
    CModalLoop& operator=(const CModalLoop&) = delete;

    HWND GetWindow() const { return m_window; }
    // The loop ends at its next turn and its box, dialog or menu answers as cancelled.
    void Cancel() { m_cancelled = true; }
    bool IsCancelled() const { return m_cancelled; }

private:
    HWND m_window;
    bool m_cancelled = false;
    // The listener told of the beginning hears of the end, also if the thread's changed.
    IModalLoopListener* m_listener;
};

} // namespace Platform
