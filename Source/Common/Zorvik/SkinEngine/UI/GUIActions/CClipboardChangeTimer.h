#pragma once

#include "Zorvik/Core/ICommand.h"

#include <cstddef>
#include <cstdint>
#include <vector>

namespace Zorvik::System {
class ITimerProvider;
}

namespace Zorvik::AppEngine::GUIActions {

// The clipboard watch of the paste actions: one 500 ms timer per timer provider, whatever the
// number of actions on it. Each tick reads the clipboard's sequence number once and runs the
// actions' commands only when it changed since the last tick, so an unchanged clipboard costs
// one read per tick rather than one per action. Listeners are added and removed on the
// provider's thread; a command may remove listeners, its own included, while it runs.
class CClipboardChangeTimer : public virtual Core::ICommand {
public:
    static constexpr int updatePeriod = 500;

    // A command already listening on the provider is not added twice.
    static void AddListener(System::ITimerProvider& provider, Core::ICommand& command);
    // The provider's timer goes with its last listener.
    static void RemoveListener(System::ITimerProvider& provider, Core::ICommand& command);

    bool Execute() override;

private:
    CClipboardChangeTimer() = default;

    void Add(Core::ICommand& command);
    void Remove(Core::ICommand& command);

    std::vector<Core::ICommand*> m_commands;
    std::size_t m_next = 0; // the command the running tick calls next
    bool m_running = false;
    bool m_orphaned = false; // its last listener left while it ran: it deletes itself
    bool m_read = false;
    std::uint32_t m_lastSequenceNumber = 0;
};

} // namespace Zorvik::AppEngine::GUIActions
