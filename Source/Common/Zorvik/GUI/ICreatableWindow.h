#pragma once

#include "Zorvik/GUI/IChildCreate.h"
#include "Zorvik/GUI/IWindow.h"

namespace Zorvik::GUI {

class ICreatableWindow : public virtual IWindow, public virtual IChildCreate {
public:
    // The styles come from the kind of window.
    virtual bool Create(Platform::HWND parent) = 0;
};

} // namespace Zorvik::GUI
