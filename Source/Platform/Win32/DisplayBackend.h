#pragma once

#include "Platform/Win32/Types.h"

// A back-end that shows the layer's windows on a real display, and the host's window ids it
// turns into foreign windows. One is installed at a time: the one a test or a program sets,
// else the default that a linked back-end registers, else none (host window ids are refused).
namespace Platform {

class IGLWindowProvider;

class IDisplayBackend {
public:
    // The host's window id as a foreign window of the calling thread; null when the back-end
    // cannot reach that window.
    virtual HWND AdoptHostWindow(void* hostWindowId) = 0;
    // The editor let go of an adopted window: a foreign window the back-end made for it goes
    // (the host's own window stays), a window of the layer stays.
    virtual void ReleaseHostWindow(HWND hwnd) = 0;
    // A window was created or changed its parent, owner, place, visibility, styles, title or
    // opacity. Called on any thread, often; cheap when the window is not the back-end's.
    virtual void OnWindowChanged(HWND hwnd) = 0;
    // The window is about to lose its handle (its children went first).
    virtual void OnWindowDestroyed(HWND hwnd) = 0;
    // Drawing changed a rectangle of the pixels that the window owns (its client coordinates).
    virtual void OnPixelsChanged(HWND hwnd, const RECT& rect) = 0;
    // Whether a plug-in's editor keeps its windows on a thread of the module's own: on a real
    // display the host's thread runs the host's toolkit, which a modal loop of ours would hold.
    virtual bool WantsEditorThread() const { return false; }
    // Whether a connection to the display can be made now, asked on any thread without waiting
    // for the back-end's threads.
    virtual bool IsDisplayReachable() { return true; }
    // Real windows for OpenGL windows, when the back-end has them.
    virtual IGLWindowProvider* GetGLWindowProvider() { return nullptr; }
    // The native id of a window of the calling thread in which another program may show a
    // window of its own (a hosted plug-in's editor); null when the back-end cannot offer one.
    virtual void* GetNativeWindowId(HWND) { return nullptr; }
    // At the process's end, on any thread, once the threads whose windows are in the host's
    // window run no more: takes the windows of ours out of it without their threads, so that the
    // host's window holds nothing of ours.
    virtual void WithdrawFromHostWindow(void* /*hostWindowId*/) {}
    virtual ~IDisplayBackend() = default;
};

// Null goes back to the default. The back-end must outlive its installation.
void SetDisplayBackend(IDisplayBackend* backend);
// What a back-end linked into the program registers from a static initialiser.
void RegisterDefaultDisplayBackend(IDisplayBackend* backend);
IDisplayBackend* GetDisplayBackend();

// The window that stands for the host's window id on the calling thread, or null.
HWND AdoptHostWindow(void* hostWindowId);
void ReleaseHostWindow(HWND hwnd);
// The native window id to hand another program as the parent of its window, the same for the
// life of the window; the other program's window goes with it, after its WM_DESTROY.
void* GetNativeWindowId(HWND hwnd);
// False without a back-end.
bool IsDisplayReachable();
void WithdrawFromHostWindow(void* hostWindowId);

} // namespace Platform
