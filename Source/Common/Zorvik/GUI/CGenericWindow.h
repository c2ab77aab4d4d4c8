#pragma once

#include "Zorvik/GUI/CWindow.h"

namespace Zorvik::GUI {

// A window whose look the flags choose (CWindow::EGenericFlags), read at each creation.
class CGenericWindow : public CWindow {
public:
    bool Create(Platform::HWND parent) override { return CreateGenericClassWindow(parent, flags); }

    Platform::DWORD flags = 0;
};

} // namespace Zorvik::GUI
