#pragma once

#include "Zorvik/DataModel/Controls/CParamViewerConfig.h"

namespace Zorvik::DataModel::Controls {

// One axis mapping of a curve or surface viewer. Its config changes raise the viewer's
// config-changed, then changed event; its zoom changes the viewer's zoom-changed event.
class CViewerAxisConfig : public CParamViewerConfig {
public:
    CViewerAxisConfig(Core::INotify& configChanged, Core::INotify& changed, Core::INotify& zoomChanged);
    ~CViewerAxisConfig() override;

private:
    void OnConfigChanged();
    void OnZoomChanged() { m_viewerZoomChanged.Notify(); }

    Core::INotify& m_viewerConfigChanged;
    Core::INotify& m_viewerChanged;
    Core::INotify& m_viewerZoomChanged;
    Core::TCommand<CViewerAxisConfig, void> m_configCommand{this, &CViewerAxisConfig::OnConfigChanged};
    Core::TCommand<CViewerAxisConfig, void> m_zoomCommand{this, &CViewerAxisConfig::OnZoomChanged};
};

} // namespace Zorvik::DataModel::Controls
