/*
 * Plots one curve against another by sampling both at the same evenly spaced t. The setters store
 * a value through StoreAndRedraw, which invalidates only on a change, and Draw later reads the
 * stored fields. Listeners keep two paths apart: zoom and size changes raise the extra-pixels
 * event, while a viewer's changed event asks for a redraw. The destructor takes every listener off
 * again, because the viewers outlive this object.
 */
#include "Zorvik/DataModel/GUIWidgets/CXYCurvesGraphics.h"

#include "Zorvik/DataModel/GUIWidgets/GraphPositions.h"
#include "Zorvik/DataModel/GUIWidgets/StoreAndRedraw.h"
#include "Zorvik/Graphics/DrawShapes.h"
#include "Zorvik/Graphics/IDrawSurface.h"

#include <algorithm>
#include <vector>

namespace Zorvik::DataModel::GUIWidgets {

CXYCurvesGraphics::CXYCurvesGraphics(Controls::ICurveViewer& xViewer, Controls::ICurveViewer& yViewer)
    : m_xViewer(xViewer), m_yViewer(yViewer)
{
    for (Controls::ICurveViewer* viewer : {&m_xViewer, &m_yViewer}) {
        viewer->GetZoomChangedEvent()->AddListener(&m_changeCommand);
        viewer->GetChangedEvent()->AddListener(&m_redrawCommand);
    }
    GetSizeChangedEvent().AddListener(&m_changeCommand);
}

CXYCurvesGraphics::~CXYCurvesGraphics()
{
    for (Controls::ICurveViewer* viewer : {&m_xViewer, &m_yViewer}) {
        viewer->GetZoomChangedEvent()->RemoveListener(&m_changeCommand);
        viewer->GetChangedEvent()->RemoveListener(&m_redrawCommand);
    }
    GetSizeChangedEvent().RemoveListener(&m_changeCommand);
}

void CXYCurvesGraphics::SetColor(const Graphics::CRGBColor& color) { StoreAndRedraw(*this, m_color, color); }
void CXYCurvesGraphics::SetPenStyle(int penStyle) { StoreAndRedraw(*this, m_penStyle, penStyle); }
void CXYCurvesGraphics::SetGraphStyle(int graphStyle) { StoreAndRedraw(*this, m_graphStyle, graphStyle); }
void CXYCurvesGraphics::SetAntiAlias(bool antiAlias) { StoreAndRedraw(*this, m_antiAlias, antiAlias); }
void CXYCurvesGraphics::SetAntiAliasMode(int mode) { StoreAndRedraw(*this, m_antiAliasMode, mode); }
void CXYCurvesGraphics::SetLineWidth(double lineWidth) { StoreAndRedraw(*this, m_lineWidth, lineWidth); }

void CXYCurvesGraphics::SetPositionsCount(int count)
{
    // Only the upper end is bounded here; zero and negative counts are stored as they are, and
    // Draw returns on them before it sizes its vector.
    StoreAndRedraw(*this, m_positionsCount, std::min(count, kMaxPositionsCount));
}

bool CXYCurvesGraphics::SetOpacity(double opacity)
{
    m_opacity = opacity;
    return true;
}

double CXYCurvesGraphics::GetXExtraPixels() const
{
    // The x curve's value axis runs across the widget, so its Y config pairs with the width: zoom
    // 1.5 over 200 pixels gives 100.
    return GetExtraPixels(m_xViewer.GetYConfig(), GetSize().width);
}

double CXYCurvesGraphics::GetYExtraPixels() const
{
    return GetExtraPixels(m_yViewer.GetYConfig(), GetSize().height);
}

void CXYCurvesGraphics::Draw(Graphics::IDrawSurface& surface)
{
    const int count = m_positionsCount;
    // This return has to stay ahead of SaveState, which needs its RestoreState; it also keeps
    // count - 1 below from being zero.
    if (count <= 1 || m_xViewer.GetCaptureObject() == nullptr || m_yViewer.GetCaptureObject() == nullptr)
        return;
    surface.SaveState();
    Graphics::SetSourceColor(surface, m_color, m_opacity);
    surface.GetSettings().SetLineWidth(m_lineWidth);
    surface.GetSettings().SetAntialias(m_antiAlias ? m_antiAliasMode : 1);

    // Widget pixels, y downward, rounded to single precision.
    const Core::C2DSize size = GetSize();
    std::vector<Core::C2DDoubleVector> points(count);
    // Both ends are sampled: 5 points give a step of 0.25 and t = 0, 0.25, 0.5, 0.75, 1.
    const double step = 1.0 / (count - 1);
    double t = 0;
    for (Core::C2DDoubleVector& point : points) {
        const double x = FixedCurvePosition(m_xViewer.GetCurvePosition(t, false)) * (size.width - 1);
        // Pixels grow downward, so the value is taken from the bottom row: at height 101, position
        // 0.25 lands on 100 - 25 = 75.
        const double y =
            (size.height - 1) - FixedCurvePosition(m_yViewer.GetCurvePosition(t, false)) * (size.height - 1);
        point = Core::C2DDoubleVector(static_cast<float>(ClampPlotPixels(x)), static_cast<float>(ClampPlotPixels(y)));
        t += step;
    }

    if (m_graphStyle == kCurve) {
        for (int j = 1; j < count; ++j)
            Graphics::StrokeLine(surface, points[j - 1], points[j]);
    } else {
        // Each square is centred on its point: side 3 at x = 10 covers 8.5 to 11.5. All squares
        // share one path and a single fill.
        const double side = m_lineWidth;
        Graphics::IDrawPath& path = surface.GetPath();
        path.Clear();
        for (const Core::C2DDoubleVector& point : points)
            path.Rectangle(point.x - side / 2, point.y - side / 2, side, side);
        surface.FillPath();
    }
    surface.RestoreState();
}

} // namespace Zorvik::DataModel::GUIWidgets
