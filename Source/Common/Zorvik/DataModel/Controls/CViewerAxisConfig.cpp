/*
 * Relays an axis config's own events to the events of the viewer holding it, from construction to
 * destruction.
 */
#include "Zorvik/DataModel/Controls/CViewerAxisConfig.h"

namespace Zorvik::DataModel::Controls {

CViewerAxisConfig::CViewerAxisConfig(Core::INotify& configChanged, Core::INotify& changed, Core::INotify& zoomChanged)
    : m_viewerConfigChanged(configChanged), m_viewerChanged(changed), m_viewerZoomChanged(zoomChanged)
{
    GetConfigChangedEvent()->AddListener(&m_configCommand);
    GetZoomChangedEvent()->AddListener(&m_zoomCommand);
}

CViewerAxisConfig::~CViewerAxisConfig()
{
    // The commands are destroyed before the base class, so they must leave the events while both
    // still exist.
    GetConfigChangedEvent()->RemoveListener(&m_configCommand);
    GetZoomChangedEvent()->RemoveListener(&m_zoomCommand);
}

void CViewerAxisConfig::OnConfigChanged()
{
    m_viewerConfigChanged.Notify();
    m_viewerChanged.Notify();
}

} // namespace Zorvik::DataModel::Controls
