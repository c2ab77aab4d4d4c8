#include "Zorvik/CoreUtilities/CCallbackHelper.h"

namespace Zorvik::CoreUtilities {

CCallbackHelper::CCallbackHelper(Core::IEventProvider* source, Core::ICommand* listener)
    : m_source(source), m_listener(listener)
{
    if (m_source != nullptr)
        m_source->AddListener(m_listener);
}

CCallbackHelper::~CCallbackHelper()
{
    Disconnect();
}

void CCallbackHelper::Disconnect()
{
    if (m_source != nullptr)
        m_source->RemoveListener(m_listener);
    m_source = nullptr;
}

} // namespace Zorvik::CoreUtilities
