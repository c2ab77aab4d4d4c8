#pragma once

#include "Zorvik/Core/ICommand.h"
#include "Zorvik/Core/TOwnership.h"
#include "Zorvik/GUI/CMouseTarget.h"

namespace Zorvik::AppEngine {

// The mouse target of a skin host's background: a right click, or a left click with Control
// held, runs the skin's right-click command, or the owner's default one when the skin set
// none. Those clicks go no further; every other event goes on to the next target.
class CSkinWidgetMouseTarget : public GUI::CMouseTarget {
public:
    explicit CSkinWidgetMouseTarget(GUI::IMouseTarget* next = nullptr) : CMouseTarget(next) {}

    // owned 1 makes the target destroy the command; a replaced owned command is destroyed.
    void SetRightClickCommand(Core::ICommand* command, int owned) { m_rightClickCommand.Set(command, owned); }
    Core::ICommand* GetRightClickCommand() const { return m_rightClickCommand.Get(); }
    void SetDefaultCommand(Core::ICommand* command, int owned) { m_defaultCommand.Set(command, owned); }
    Core::ICommand* GetDefaultCommand() const { return m_defaultCommand.Get(); }

    void OnLeftClick(const GUI::IMouseEvent& event) override;
    void OnRightClick(const GUI::IMouseEvent& event) override;

private:
    Core::TOwnership<Core::ICommand> m_rightClickCommand{nullptr, 0};
    Core::TOwnership<Core::ICommand> m_defaultCommand{nullptr, 0};
};

} // namespace Zorvik::AppEngine
