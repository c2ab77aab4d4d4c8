/*
 * Joins the object connection of TFunctionViewer with three axis configs. A new surface value, a
 * changed axis setting and an axis zoom all reach listeners through the viewer's own events,
 * whichever axis they came from. SetCaptureObject in the base calls ConnectAxes and DisconnectAxes
 * here.
 */
#pragma once

#include "Zorvik/DataModel/Controls/CViewerAxisConfig.h"
#include "Zorvik/DataModel/Controls/ISurfaceViewer.h"
#include "Zorvik/DataModel/Controls/TFunctionViewer.h"

namespace Zorvik::DataModel::Controls {

// A surface capture object seen through an x, a y and a z axis mapping, each following the
// surface's axis description.
class CSurfaceViewer : public TFunctionViewer<ISurfaceViewer, Objects::IConstCaptureSurface> {
public:
    explicit CSurfaceViewer(Objects::IConstCaptureSurface* object = nullptr);
    ~CSurfaceViewer() override;

    const IParamViewerConfig& GetXConfig() const override { return m_xConfig; }
    IParamViewerConfig& GetXConfig() override { return m_xConfig; }
    const IParamViewerConfig& GetYConfig() const override { return m_yConfig; }
    IParamViewerConfig& GetYConfig() override { return m_yConfig; }
    const IParamViewerConfig& GetZConfig() const override { return m_zConfig; }
    IParamViewerConfig& GetZConfig() override { return m_zConfig; }
    double GetSurfacePosition(double xPosition, double yPosition, bool clamp) const override;
    void ResetPositionsCount() override;

protected:
    void ConnectAxes(Objects::IConstCaptureSurface& object) override;
    void DisconnectAxes() override;

private:
    // The axes keep references to event providers of the base class, which is constructed before
    // these members and destroyed after them, so the references outlast the axes.
    CViewerAxisConfig m_xConfig{m_configChanged, m_changed, m_zoomChanged};
    CViewerAxisConfig m_yConfig{m_configChanged, m_changed, m_zoomChanged};
    CViewerAxisConfig m_zConfig{m_configChanged, m_changed, m_zoomChanged};
};

} // namespace Zorvik::DataModel::Controls
