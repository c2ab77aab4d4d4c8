/*
 * Runs one action's Connect against the model's objects, with the log and message place swapped in
 * around the call.
 */
#include "Zorvik/SkinEngine/CCustomActionConnect.h"

#include "Zorvik/SkinEngine/CLinkAppModel.h"
#include "Zorvik/SkinEngine/ICustomAction.h"

namespace Zorvik::AppEngine {

bool CCustomActionConnect::Execute()
{
    const CoreUtilities::CMessageLocation location(m_location.GetString());
    CLinkAppModel link(m_objects, m_model);
    Core::IMessageLog* previous = m_action.SetMessageLog(m_log);
    const bool connected = m_action.Connect(link);
    // Reached after a failed Connect too, so the borrowed log does not stay.
    m_action.SetMessageLog(previous);
    return connected;
}

} // namespace Zorvik::AppEngine
