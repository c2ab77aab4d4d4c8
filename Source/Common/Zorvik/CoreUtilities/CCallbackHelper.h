#pragma once

#include "Zorvik/Core/ICommand.h"
#include "Zorvik/Core/IEventProvider.h"

namespace Zorvik::CoreUtilities {

// Keeps a listener connected to an event source for the guard's lifetime. Neither the source nor
// the listener is owned.
class CCallbackHelper {
public:
    CCallbackHelper(Core::IEventProvider* source, Core::ICommand* listener);
    CCallbackHelper(const CCallbackHelper&) = delete;
    CCallbackHelper& operator=(const CCallbackHelper&) = delete;
    virtual ~CCallbackHelper();

private:
    Core::IEventProvider* m_source;
    Core::ICommand* m_listener;
};

} // namespace Zorvik::CoreUtilities
