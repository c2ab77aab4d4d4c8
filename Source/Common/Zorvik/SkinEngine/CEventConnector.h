#pragma once

#include "Zorvik/Core/IDisconnect.h"

namespace Zorvik::Core {
class ICommand;
class IEventProvider;
} // namespace Zorvik::Core

namespace Zorvik::AppEngine {

// Keeps one command listening to one event until it is disconnected; it never reconnects.
// Neither the event nor the command is owned: the model that owns the command disconnects
// this first.
class CEventConnector : public virtual Core::IDisconnect {
public:
    CEventConnector(Core::IEventProvider* event, Core::ICommand* command);
    CEventConnector(const CEventConnector&) = delete;
    CEventConnector& operator=(const CEventConnector&) = delete;
    ~CEventConnector() override = default;

    void Disconnect() override;

private:
    Core::IEventProvider* m_event;
    Core::ICommand* m_command;
};

} // namespace Zorvik::AppEngine
