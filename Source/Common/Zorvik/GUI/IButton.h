#pragma once

#include "Zorvik/GUI/IWidget.h"

namespace Zorvik::GUI {

// A push button as its window and the window's default-button manager drive it.
class IButton : public virtual IWidget {
public:
    // Gives the button the default-button look of its window, or takes it away.
    virtual void SetDefault(bool isDefault) = 0;
    // Presses the button as the user would.
    virtual void Click() = 0;
};

} // namespace Zorvik::GUI
