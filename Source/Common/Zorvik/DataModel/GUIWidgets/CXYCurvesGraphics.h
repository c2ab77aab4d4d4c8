#pragma once

#include "Zorvik/Core/CEventProvider.h"
#include "Zorvik/Core/TCommand.h"
#include "Zorvik/DataModel/Controls/ICurveViewer.h"
#include "Zorvik/Graphics/C2DGraphicsBase.h"
#include "Zorvik/Graphics/CRGBColor.h"

namespace Zorvik::DataModel::GUIWidgets {

// A parametric curve of two curves of the model, x(t) and y(t), plotted at a number of points
// of t from 0 to 1: the x curve's value across the width, the y curve's up the height, each
// through its viewer's value axis. The points are joined segment by segment or drawn as
// squares of the line width. Nothing is drawn while either viewer has no curve.
class CXYCurvesGraphics : public Graphics::C2DGraphicsBase {
public:
    enum EGraphStyle { kDots = 0, kCurve = 1 };
    // More points than this would only cost memory: a skin or script may ask for billions.
    static constexpr int kMaxPositionsCount = 65536;

    // The viewers are not owned and must outlive the graphics.
    CXYCurvesGraphics(Controls::ICurveViewer& xViewer, Controls::ICurveViewer& yViewer);
    ~CXYCurvesGraphics() override;

    void Draw(Graphics::IDrawSurface& surface) override;
    bool HitTest(const Core::C2DPoint&) override { return true; }
    bool SetOpacity(double opacity) override;
    bool IsTransparent() const override { return true; }

    void SetColor(const Graphics::CRGBColor& color);
    // Kept for the skin; lines are solid whatever the style.
    void SetPenStyle(int penStyle);
    int GetPenStyle() const { return m_penStyle; }
    // kCurve joins the points; any other value draws dots.
    void SetGraphStyle(int graphStyle);
    int GetGraphStyle() const { return m_graphStyle; }
    void SetAntiAlias(bool antiAlias);
    bool IsAntiAlias() const { return m_antiAlias; }
    // The cairo antialias mode used while anti-aliasing is on.
    void SetAntiAliasMode(int mode);
    // The stroke width, and the side of the dots.
    void SetLineWidth(double lineWidth);
    // At most kMaxPositionsCount; fewer than 2 draw nothing.
    void SetPositionsCount(int count);
    int GetPositionsCount() const { return m_positionsCount; }

    // The zoomed value axes of the x and the y curve.
    double GetXExtraPixels() const;
    double GetYExtraPixels() const;
    // Raised when a zoom or the size changed.
    Core::IEventProvider& GetExtraPixelsChangedEvent() { return m_extraPixelsChanged; }

private:
    void OnChanged() { Invalidate(); }
    void OnExtraPixelsChanged() { m_extraPixelsChanged.Notify(); }

    Controls::ICurveViewer& m_xViewer;
    Controls::ICurveViewer& m_yViewer;
    Graphics::CRGBColor m_color;
    int m_penStyle = 0;
    int m_graphStyle = kDots;
    Core::CEventProvider m_extraPixelsChanged;
    bool m_antiAlias = false;
    int m_antiAliasMode = 6;
    int m_positionsCount = 1024;
    double m_opacity = 1.0;
    double m_lineWidth = 1.0;
    Core::TCommand<CXYCurvesGraphics, void> m_changeCommand{this, &CXYCurvesGraphics::OnExtraPixelsChanged};
    Core::TCommand<CXYCurvesGraphics, void> m_redrawCommand{this, &CXYCurvesGraphics::OnChanged};
};

} // namespace Zorvik::DataModel::GUIWidgets
