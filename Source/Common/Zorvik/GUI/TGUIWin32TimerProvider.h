#pragma once

#include "Zorvik/Core/ICommand.h"
#include "Zorvik/System/ITimerProvider.h"

#include "Platform/Win32/Messages.h"

#include <boost/unordered_map.hpp>

namespace Zorvik::GUI {

// The timers of a widget or window: each command is a timer of the owner's window whose id is
// the command's address. Timers added without a window, or before the window was created
// again, start when RearmTimers runs at WM_CREATE. Used on the window's thread only.
template <class TOwner>
class TGUIWin32TimerProvider : public System::ITimerProvider {
public:
    explicit TGUIWin32TimerProvider(TOwner& owner) : m_owner(owner) {}

    // A command added again takes the new period, now and when the window is created again.
    bool AddTimer(std::int32_t periodMilliseconds, Core::ICommand* command) override
    {
        if (Platform::HWND window = m_owner.GetSystemObject())
            Platform::SetTimer(window, IdOf(command), static_cast<Platform::UINT>(periodMilliseconds), nullptr);
        m_timers[command] = periodMilliseconds;
        return true;
    }

    void RemoveTimer(Core::ICommand* command, bool destroy) override
    {
        if (Platform::HWND window = m_owner.GetSystemObject())
            Platform::KillTimer(window, IdOf(command));
        m_timers.erase(command);
        if (destroy)
            delete command;
    }

    void RearmTimers()
    {
        Platform::HWND window = m_owner.GetSystemObject();
        if (window == nullptr)
            return;
        for (const auto& [command, period] : m_timers)
            Platform::SetTimer(window, IdOf(command), static_cast<Platform::UINT>(period), nullptr);
    }

    // Runs the command of a WM_TIMER's id; false for ids that are not this provider's.
    bool OnTimer(Platform::UINT_PTR id)
    {
        if (id == 0)
            return false;
        auto found = m_timers.find(reinterpret_cast<Core::ICommand*>(id));
        if (found == m_timers.end())
            return false;
        found->first->Execute();
        return true;
    }

private:
    static Platform::UINT_PTR IdOf(Core::ICommand* command) { return reinterpret_cast<Platform::UINT_PTR>(command); }

    TOwner& m_owner;
    boost::unordered_map<Core::ICommand*, std::int32_t> m_timers;
};

} // namespace Zorvik::GUI
