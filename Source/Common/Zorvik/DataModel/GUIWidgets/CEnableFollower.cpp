/*
 * Keeps one command registered with the source's change event for its whole life, and copies the
 * state once by hand at construction.
 */
#include "Zorvik/DataModel/GUIWidgets/CEnableFollower.h"

namespace Zorvik::DataModel::GUIWidgets {

CEnableFollower::CEnableFollower(Core::IConstEnable& source, Core::IEnable& target) : m_source(source), m_target(target)
{
    m_source.GetEnableChangedEvent()->AddListener(&m_command);
    Follow();
}

CEnableFollower::~CEnableFollower()
{
    m_source.GetEnableChangedEvent()->RemoveListener(&m_command);
}

} // namespace Zorvik::DataModel::GUIWidgets
