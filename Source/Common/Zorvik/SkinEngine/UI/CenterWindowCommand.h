#pragma once

#include "Zorvik/Core/ICommand.h"

namespace Zorvik::GUI {
class IWindow;
}

namespace Zorvik::AppEngine {

// Centres a window over its owner (or the screen) on the axes asked for, keeping its place on
// the others.
class CenterWindowCommand : public Core::TIReturnCommand<bool> {
public:
    explicit CenterWindowCommand(GUI::IWindow& window) : m_window(window) {}

    void SetCentring(bool horizontally, bool vertically)
    {
        m_horizontally = horizontally;
        m_vertically = vertically;
    }
    bool Execute() override;

private:
    bool m_horizontally = false;
    bool m_vertically = false;
    GUI::IWindow& m_window;
};

} // namespace Zorvik::AppEngine
