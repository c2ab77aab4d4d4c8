#pragma once

#include "Platform/Win32/IGLWindowProvider.h"

namespace Platform::X11 {

// OpenGL windows inside the editor as real X subwindows drawn by GLX, on the connection of the
// window's thread. Their contexts are GLX contexts of the configuration chosen for the window.
class CX11GLWindows final : public IGLWindowProvider {
public:
    bool GetSampleCounts(HWND hwnd, std::vector<int>& counts) override;
    bool AttachWindow(HWND hwnd, int samples) override;
    NativeContext CreateContext(HWND hwnd) override;
    bool DeleteContext(NativeContext context) override;
    bool MakeCurrent(HWND hwnd, NativeContext context) override;
    bool ReleaseCurrent() override;
    bool SwapBuffers(HWND hwnd) override;
    GLProc GetProcAddress(const char* name) override;
};

} // namespace Platform::X11
