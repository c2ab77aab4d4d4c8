/*
 * Shows one curve object through two axis mappings, one for x and one for y. The protected connect
 * and disconnect overrides attach both mappings to the curve and release them. Either mapping can
 * be reached for reading or for changes, so zoom and range are set per axis.
 */
#pragma once

#include "Zorvik/DataModel/Controls/CViewerAxisConfig.h"
#include "Zorvik/DataModel/Controls/ICurveViewer.h"
#include "Zorvik/DataModel/Controls/TFunctionViewer.h"

namespace Zorvik::DataModel::Controls {

// A curve capture object seen through an x and a y axis mapping, each following the curve's
// axis description.
class CCurveViewer : public TFunctionViewer<ICurveViewer, Objects::IConstCaptureCurve> {
public:
    explicit CCurveViewer(Objects::IConstCaptureCurve* object = nullptr);
    ~CCurveViewer() override;

    void SetVertical(bool vertical) override;
    bool IsVertical() const override { return m_vertical; }
    const IParamViewerConfig& GetXConfig() const override { return m_xConfig; }
    IParamViewerConfig& GetXConfig() override { return m_xConfig; }
    const IParamViewerConfig& GetYConfig() const override { return m_yConfig; }
    IParamViewerConfig& GetYConfig() override { return m_yConfig; }
    double GetCurvePosition(double xPosition, bool clamp) const override;
    void ResetPositionsCount() override;

protected:
    void ConnectAxes(Objects::IConstCaptureCurve& object) override;
    void DisconnectAxes() override;

private:
    // Both axes are built from the same three inherited events, so a listener on one of them hears
    // of either axis and cannot tell which one changed.
    CViewerAxisConfig m_xConfig{m_configChanged, m_changed, m_zoomChanged};
    CViewerAxisConfig m_yConfig{m_configChanged, m_changed, m_zoomChanged};
    bool m_vertical = false;
};

} // namespace Zorvik::DataModel::Controls
