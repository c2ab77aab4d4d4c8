#pragma once

#include "Platform/Win32/DisplayBackend.h"

namespace Platform::Headless {

// The display of the headless tests: there is no real one, so nothing is shown, and a host's
// window id is a window handle of the layer (the driver's host window, or any live window), and
// so is the id a window gives another program to show its window in.
class CHeadlessDisplay final : public IDisplayBackend {
public:
    HWND AdoptHostWindow(void* hostWindowId) override;
    void ReleaseHostWindow(HWND) override {}
    void OnWindowChanged(HWND) override {}
    void OnWindowDestroyed(HWND) override {}
    void OnPixelsChanged(HWND, const RECT&) override {}
    void* GetNativeWindowId(HWND hwnd) override;
};

} // namespace Platform::Headless
