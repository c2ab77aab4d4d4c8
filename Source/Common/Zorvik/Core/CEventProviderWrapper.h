#pragma once

#include "Zorvik/Core/CEventProvider.h"
#include "Zorvik/Core/TCommand.h"

namespace Zorvik::Core {

// An event provider that re-emits the notifications of a source that can be exchanged.
class CEventProviderWrapper : public CEventProvider {
public:
    CEventProviderWrapper();
    ~CEventProviderWrapper() override;

    // Disconnects from the old source and connects to the new one (null: none). Setting the
    // same source again reconnects it once.
    void SetSource(IEventProvider* source);
    IEventProvider* GetSource() const { return m_source; }

private:
    bool OnSourceNotified();

    IEventProvider* m_source = nullptr;
    TCommand<CEventProviderWrapper> m_relay;
};

} // namespace Zorvik::Core
