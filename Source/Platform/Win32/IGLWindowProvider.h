#pragma once

#include "Platform/Win32/Types.h"

#include <vector>

// What a display back-end offers to show an OpenGL window as a real window of its own, drawn
// by the display's GL, instead of an off-screen framebuffer copied into the window's pixels.
// Every call comes from the window's own thread.
namespace Platform {

class IGLWindowProvider {
public:
    using NativeContext = void*;
    using GLProc = void (*)();

    // False when the window is not one the back-end shows (the off-screen path serves it);
    // else the sample counts of its multisampled formats.
    virtual bool GetSampleCounts(HWND hwnd, std::vector<int>& counts) = 0;
    // Makes the real window with the visual of a configuration of that many samples (0: not
    // multisampled), chosen before the window exists. False when the back-end cannot.
    virtual bool AttachWindow(HWND hwnd, int samples) = 0;
    // A context for the attached window's configuration; null on failure.
    virtual NativeContext CreateContext(HWND hwnd) = 0;
    virtual bool DeleteContext(NativeContext context) = 0;
    // The viewport covers the window whenever its size changed since the context was last
    // made current on it.
    virtual bool MakeCurrent(HWND hwnd, NativeContext context) = 0;
    // Nothing of the back-end's is current on the calling thread any more.
    virtual bool ReleaseCurrent() = 0;
    virtual bool SwapBuffers(HWND hwnd) = 0;
    virtual GLProc GetProcAddress(const char* name) = 0;

protected:
    ~IGLWindowProvider() = default;
};

} // namespace Platform
