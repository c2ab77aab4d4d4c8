#pragma once

#include "Zorvik/Core/ICommand.h"
#include "Zorvik/Core/IDisconnect.h"
#include "Zorvik/Core/IEventProvider.h"

namespace Zorvik::CoreUtilities {

// Keeps a listener connected to an event source for the guard's lifetime. Neither the source nor
// the listener is owned. Disconnect ends the connection early, for an owner that destroys
// the source before its guards.
class CCallbackHelper : public virtual Core::IDisconnect {
public:
    CCallbackHelper(Core::IEventProvider* source, Core::ICommand* listener);
    CCallbackHelper(const CCallbackHelper&) = delete;
    CCallbackHelper& operator=(const CCallbackHelper&) = delete;
    ~CCallbackHelper() override;

    void Disconnect() override;

private:
    Core::IEventProvider* m_source;
    Core::ICommand* m_listener;
};

} // namespace Zorvik::CoreUtilities
