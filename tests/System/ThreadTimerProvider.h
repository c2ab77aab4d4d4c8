#pragma once

#include "Platform/Win32/Messages.h"
#include "Zorvik/Core/ICommand.h"
#include "Zorvik/System/ITimerProvider.h"

#include <map>

namespace ZorvikTest {

// A timer provider over the layer's thread timers of the calling thread, so its ticks follow
// the headless clock. One provider per thread at a time: the timer procedure finds the
// command by the timer's identifier.
class CThreadTimerProvider : public Zorvik::System::ITimerProvider {
public:
    CThreadTimerProvider() { s_commands.clear(); }
    ~CThreadTimerProvider() override
    {
        for (const auto& [id, command] : s_commands)
            Platform::KillTimer(nullptr, id);
        s_commands.clear();
    }

    bool AddTimer(std::int32_t period, Zorvik::Core::ICommand* command) override
    {
        RemoveTimer(command, false);
        const Platform::UINT_PTR id = Platform::SetTimer(nullptr, 0, static_cast<Platform::UINT>(period), &OnTick);
        if (id == 0)
            return false;
        s_commands[id] = command;
        return true;
    }

    void RemoveTimer(Zorvik::Core::ICommand* command, bool destroy) override
    {
        for (auto it = s_commands.begin(); it != s_commands.end(); ++it) {
            if (it->second == command) {
                Platform::KillTimer(nullptr, it->first);
                s_commands.erase(it);
                break;
            }
        }
        if (destroy)
            delete command;
    }

    std::size_t GetTimerCount() const { return s_commands.size(); }

private:
    static void OnTick(Platform::HWND, Platform::UINT, Platform::UINT_PTR id, Platform::DWORD)
    {
        const auto found = s_commands.find(id);
        if (found != s_commands.end())
            found->second->Execute();
    }

    static inline std::map<Platform::UINT_PTR, Zorvik::Core::ICommand*> s_commands;
};

} // namespace ZorvikTest
