#pragma once

#include "Zorvik/GUI/CWindow.h"

namespace Zorvik::GUI {

// An ordinary overlapped window with a caption, a system menu and a sizing frame.
class CFrameWindow : public CWindow {
public:
    bool Create(Platform::HWND parent) override { return CreateFrameClassWindow(parent, 0, 0); }
};

} // namespace Zorvik::GUI
