#include "Zorvik/CoreUtilities/CEventProviderMux.h"

namespace Zorvik::CoreUtilities {

CEventProviderMux::CEventProviderMux(Core::IEventProvider* first, Core::IEventProvider* second)
    : m_relay(static_cast<Core::INotify*>(this), &Core::INotify::Notify),
      m_first(first != nullptr ? new CCallbackHelper(first, &m_relay) : nullptr),
      m_second(second != nullptr ? new CCallbackHelper(second, &m_relay) : nullptr)
{
}

CEventProviderMux::~CEventProviderMux()
{
    Disconnect();
}

void CEventProviderMux::Disconnect()
{
    m_first.reset();
    m_second.reset();
}

} // namespace Zorvik::CoreUtilities
