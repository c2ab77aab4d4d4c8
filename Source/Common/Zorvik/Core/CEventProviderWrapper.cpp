/*
 * Forwards a source's notifications to its own listeners through m_relay, registered with one
 * source at a time.
 */
#include "Zorvik/Core/CEventProviderWrapper.h"

namespace Zorvik::Core {

CEventProviderWrapper::CEventProviderWrapper() : m_relay(this, &CEventProviderWrapper::OnSourceNotified) {}

CEventProviderWrapper::~CEventProviderWrapper()
{
    if (m_source != nullptr)
        m_source->RemoveListener(&m_relay);
}

void CEventProviderWrapper::SetSource(IEventProvider* source)
{
    // The old source must still be alive here, because it is called to drop m_relay.
    if (m_source != nullptr)
        m_source->RemoveListener(&m_relay);
    m_source = source;
    if (m_source != nullptr)
        m_source->Connect(&m_relay);
}

bool CEventProviderWrapper::OnSourceNotified()
{
    Notify();
    return true;
}

} // namespace Zorvik::Core
