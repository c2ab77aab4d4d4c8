#pragma once

#include "Zorvik/Core/CEventProvider.h"
#include "Zorvik/Core/TCommand.h"
#include "Zorvik/DataModel/Controls/ICurveViewer.h"
#include "Zorvik/Graphics/C2DGraphicsBase.h"
#include "Zorvik/Graphics/CRGBColor.h"

namespace Zorvik::DataModel::GUIWidgets {

// A curve plotted as a line, as bars from the y axis's default value or as a filled area,
// along the width or, when its viewer is vertical, down the height. The curve is only ever
// sampled through the viewer, so the zoom, offset, reversal and curves of both axes bend the
// plot. Samples follow the x axis's visible positions, or the sample rate along the pixels
// without a positions count; a paint evaluates only the samples within and one step around
// its clip. Nothing is drawn while the viewer has no curve.
class CCurveGraphics : public Graphics::C2DGraphicsBase {
public:
    enum EGraphStyle { kLine = 0, kBarGraph = 1, kFilled = 2 };

    // The viewer is not owned and must outlive the graphics.
    explicit CCurveGraphics(Controls::ICurveViewer& viewer);
    ~CCurveGraphics() override;

    void Draw(Graphics::IDrawSurface& surface) override;
    bool HitTest(const Core::C2DPoint& point) override;
    bool SetOpacity(double opacity) override;
    bool IsTransparent() const override { return true; }

    void SetColor(const Graphics::CRGBColor& color);
    // Kept for the skin; lines are solid whatever the style.
    void SetPenStyle(int penStyle);
    int GetPenStyle() const { return m_penStyle; }
    // Other values than the three styles draw nothing.
    void SetGraphStyle(int graphStyle);
    int GetGraphStyle() const { return m_graphStyle; }
    void SetAntiAlias(bool antiAlias);
    bool IsAntiAlias() const { return m_antiAlias; }
    // The cairo antialias mode used while anti-aliasing is on.
    void SetAntiAliasMode(int mode);
    int GetAntiAliasMode() const { return m_antiAliasMode; }
    // Samples per pixel without an x positions count; one that is not a positive number draws
    // nothing, and above 64 only 64 are taken.
    void SetSampleRate(float sampleRate);
    void SetLineWidth(double lineWidth);

    double GetXExtraPixels() const;
    double GetYExtraPixels() const;
    // Raised when a zoom or the size changed.
    Core::IEventProvider& GetExtraPixelsChangedEvent() { return m_extraPixelsChanged; }

private:
    struct CSampling;

    bool FindSampling(CSampling& sampling) const;
    // The plotted y of the curve at a coordinate along the sampling axis.
    double PlotAt(const CSampling& sampling, double x) const;
    void DrawLine(Graphics::IDrawSurface& surface, const CSampling& sampling) const;
    void DrawBars(Graphics::IDrawSurface& surface, const CSampling& sampling) const;
    void DrawFilled(Graphics::IDrawSurface& surface, const CSampling& sampling) const;
    // Adds the samples from the first kept one to the path, and the closing sample at the end
    // when they ran out before it; answers the x of the last point added.
    double AddSamples(Graphics::IDrawSurface& surface, const CSampling& sampling, bool startWithLine) const;
    void OnChanged() { Invalidate(); }
    void OnExtraPixelsChanged() { m_extraPixelsChanged.Notify(); }

    Controls::ICurveViewer& m_viewer;
    Graphics::CRGBColor m_color;
    int m_penStyle = 0;
    int m_graphStyle = kLine;
    Core::CEventProvider m_extraPixelsChanged;
    float m_sampleRate = 1.0f;
    double m_opacity = 1.0;
    bool m_antiAlias = false;
    int m_antiAliasMode = 6;
    double m_lineWidth = 1.0;
    Core::TCommand<CCurveGraphics, void> m_changeCommand{this, &CCurveGraphics::OnExtraPixelsChanged};
    Core::TCommand<CCurveGraphics, void> m_redrawCommand{this, &CCurveGraphics::OnChanged};
};

} // namespace Zorvik::DataModel::GUIWidgets
