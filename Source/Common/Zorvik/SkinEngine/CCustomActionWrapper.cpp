/*
 * Passes its action both to the base action and to its own pointer, through which Disconnect
 * reaches it.
 */
#include "Zorvik/SkinEngine/CCustomActionWrapper.h"

#include "Zorvik/SkinEngine/ICustomAction.h"

namespace Zorvik::AppEngine {

CCustomActionWrapper::CCustomActionWrapper(ICustomAction* action) : CAction(action, 1, true), m_action(action)
{
}

void CCustomActionWrapper::Disconnect()
{
    if (m_action != nullptr)
        m_action->Disconnect();
}

} // namespace Zorvik::AppEngine
