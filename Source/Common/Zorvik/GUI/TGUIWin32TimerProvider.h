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

    // A command added again takes the new period and kind, now and when the window is created
    // again.
    bool AddTimer(std::int32_t periodMilliseconds, Core::ICommand* command) override
    {
        return Add(CTimer{periodMilliseconds, false}, command);
    }

    bool AddPollingTimer(std::int32_t periodMilliseconds, Core::ICommand* command) override
    {
        return Add(CTimer{periodMilliseconds, true}, command);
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
        for (const auto& [command, timer] : m_timers)
            Start(window, timer, command);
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
    struct CTimer {
        std::int32_t period;
        bool polling;
    };

    static Platform::UINT_PTR IdOf(Core::ICommand* command) { return reinterpret_cast<Platform::UINT_PTR>(command); }

    bool Add(const CTimer& timer, Core::ICommand* command)
    {
        if (Platform::HWND window = m_owner.GetSystemObject())
            Start(window, timer, command);
        m_timers[command] = timer;
        return true;
    }

    static void Start(Platform::HWND window, const CTimer& timer, Core::ICommand* command)
    {
        const auto period = static_cast<Platform::UINT>(timer.period);
        if (timer.polling)
            Platform::SetPollingTimer(window, IdOf(command), period, nullptr);
        else
            Platform::SetTimer(window, IdOf(command), period, nullptr);
    }

    TOwner& m_owner;
    boost::unordered_map<Core::ICommand*, CTimer> m_timers;
};

} // namespace Zorvik::GUI
