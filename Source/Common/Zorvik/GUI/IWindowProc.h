#pragma once

#include "Zorvik/GUI/INativeEvent.h"

namespace Zorvik::GUI {

// A window's default processing: the procedure the window replaced, or the system's.
class IWindowProc {
public:
    // Stores the answer in the event.
    virtual void CallDefaultWindowProc(INativeEvent& event) = 0;
    virtual ~IWindowProc() = default;
};

} // namespace Zorvik::GUI
