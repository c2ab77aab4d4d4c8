#pragma once

#include "Zorvik/Core/CEventProvider.h"
#include "Zorvik/Core/IDisconnect.h"
#include "Zorvik/Core/TCommand.h"
#include "Zorvik/CoreUtilities/CCallbackHelper.h"

#include <memory>

namespace Zorvik::CoreUtilities {

// An event notified whenever either of two source events is, such as the begin and the end of
// a capture. Its listeners are its own (an ordinary CEventProvider).
//
// The mux may outlive its sources (an owner destroying objects first-added-first frees the
// sources before the mux): Disconnect unhooks it from both while they still exist, and the
// destructor then leaves them alone.
class CEventProviderMux : public Core::CEventProvider, public virtual Core::IDisconnect {
public:
    // Either source may be null.
    CEventProviderMux(Core::IEventProvider* first, Core::IEventProvider* second);
    CEventProviderMux(const CEventProviderMux&) = delete;
    CEventProviderMux& operator=(const CEventProviderMux&) = delete;
    ~CEventProviderMux() override;

    // Stops relaying; the sources are not touched afterwards.
    void Disconnect() override;

private:
    Core::TCommand<Core::INotify, void> m_relay;
    std::unique_ptr<CCallbackHelper> m_first;
    std::unique_ptr<CCallbackHelper> m_second;
};

} // namespace Zorvik::CoreUtilities
