/*
 * Turns samples of the viewer's curve into cairo strokes or a filled path. Draw first has
 * FindSampling fix the sample spacing, then sets up axes that serve both orientations and narrows
 * the samples to the clip. The three style methods work in those axes and get their heights from
 * PlotAt, the line and the fill through AddSamples. Viewer changes invalidate the graphics, while
 * zoom and size changes are passed on as the extra-pixels event.
 */
#include "Zorvik/DataModel/GUIWidgets/CCurveGraphics.h"

#include "Zorvik/DataModel/GUIWidgets/GraphPositions.h"
#include "Zorvik/DataModel/GUIWidgets/StoreAndRedraw.h"
#include "Zorvik/Graphics/DrawShapes.h"
#include "Zorvik/Graphics/IDrawSurface.h"

#include <algorithm>
#include <cfloat>
#include <climits>
#include <cmath>
#include <cstdint>

namespace Zorvik::DataModel::GUIWidgets {

// Where the samples lie along the sampling axis (x, from 0 in steps) and what a paint takes of
// them: from the first kept index while x stays below the end.
struct CCurveGraphics::CSampling {
    std::int64_t count = 0;
    double step = 0;
    // Lengths in pixels: along is the side the samples run on, across the side the values are
    // plotted on. They are height and width when vertical, width and height otherwise.
    int along = 0;
    int across = 0;
    std::int64_t first = 0;
    double end = 0;
};

namespace {

constexpr float kMaxSampleRate = 64.0f;
constexpr int kAntialiasNone = 1;

} // namespace

CCurveGraphics::CCurveGraphics(Controls::ICurveViewer& viewer) : m_viewer(viewer)
{
    m_viewer.GetZoomChangedEvent()->AddListener(&m_changeCommand);
    GetSizeChangedEvent().AddListener(&m_changeCommand);
    m_viewer.GetChangedEvent()->AddListener(&m_redrawCommand);
}

CCurveGraphics::~CCurveGraphics()
{
    m_viewer.GetZoomChangedEvent()->RemoveListener(&m_changeCommand);
    GetSizeChangedEvent().RemoveListener(&m_changeCommand);
    m_viewer.GetChangedEvent()->RemoveListener(&m_redrawCommand);
}

void CCurveGraphics::SetColor(const Graphics::CRGBColor& color) { StoreAndRedraw(*this, m_color, color); }
void CCurveGraphics::SetPenStyle(int penStyle) { StoreAndRedraw(*this, m_penStyle, penStyle); }
void CCurveGraphics::SetGraphStyle(int graphStyle) { StoreAndRedraw(*this, m_graphStyle, graphStyle); }
void CCurveGraphics::SetAntiAlias(bool antiAlias) { StoreAndRedraw(*this, m_antiAlias, antiAlias); }
void CCurveGraphics::SetAntiAliasMode(int mode) { StoreAndRedraw(*this, m_antiAliasMode, mode); }
void CCurveGraphics::SetSampleRate(float sampleRate) { StoreAndRedraw(*this, m_sampleRate, sampleRate); }
void CCurveGraphics::SetLineWidth(double lineWidth) { StoreAndRedraw(*this, m_lineWidth, lineWidth); }

bool CCurveGraphics::SetOpacity(double opacity)
{
    m_opacity = opacity;
    return true;
}

double CCurveGraphics::GetXExtraPixels() const
{
    return GetExtraPixels(m_viewer.GetXConfig(), GetSize().width);
}

double CCurveGraphics::GetYExtraPixels() const
{
    return GetExtraPixels(m_viewer.GetYConfig(), GetSize().height);
}

bool CCurveGraphics::FindSampling(CSampling& sampling) const
{
    const Core::C2DSize size = GetSize();
    if (size.width < 1 || size.height < 1 || m_viewer.GetCaptureObject() == nullptr)
        return false;
    // A rate that is not a positive number has no step; converting its count would be undefined.
    if (!(m_sampleRate > 0.0f && m_sampleRate <= FLT_MAX))
        return false;
    const float rate = std::min(m_sampleRate, kMaxSampleRate);
    const bool vertical = m_viewer.IsVertical();
    sampling.along = vertical ? size.height : size.width;
    sampling.across = vertical ? size.width : size.height;
    const double visible = m_viewer.GetXConfig().GetVisiblePositionsCount();
    // Clamped and cut to a whole number first, so 4.7 positions count as 4. Apart from -1,
    // anything below 2 draws nothing.
    const double positions = std::trunc(std::clamp(visible, double(INT_MIN), double(INT_MAX)));
    if (positions == -1) {
        // 200 pixels at a rate of 0.5 give 100 samples, 2 pixels apart.
        sampling.count = static_cast<std::int64_t>(static_cast<float>(sampling.along) * rate + 0.5f);
        sampling.step = 1.0f / rate;
    } else if (positions >= 2) {
        sampling.count = static_cast<std::int64_t>(positions);
        // The first and last positions fall on the first and last pixel: 5 positions over 201
        // pixels lie 200 / 4 = 50 apart.
        sampling.step = (sampling.along - 1.0) / (positions - 1.0);
    } else {
        return false;
    }
    // A one-pixel side with a positions count has a step of 0, which must not reach the division
    // in Draw.
    return sampling.step > 0 && sampling.count > 1;
}

double CCurveGraphics::PlotAt(const CSampling& sampling, double x) const
{
    // A side of one pixel has no distance to divide by, so it shows the start of the curve.
    const double position = sampling.along > 1 ? x / (sampling.along - 1) : 0.0;
    return ClampPlotPixels(FixedCurvePosition(m_viewer.GetCurvePosition(position, false)) * (sampling.across - 1));
}

void CCurveGraphics::Draw(Graphics::IDrawSurface& surface)
{
    CSampling sampling;
    if (!FindSampling(sampling))
        return;
    // Paired with the RestoreState at the end; the only early return comes before it.
    surface.SaveState();
    Graphics::SetSourceColor(surface, m_color, m_opacity);
    surface.GetSettings().SetLineWidth(m_lineWidth);
    surface.GetSettings().SetAntialias(m_antiAlias ? m_antiAliasMode : kAntialiasNone);
    // x runs along the sampling axis and y upward from it, pixel centres on whole numbers.
    Graphics::IDrawTransform& transform = surface.GetTransform();
    // After the turn and the flip below, a vertical plot runs down from the top with its values
    // growing to the right; a horizontal one starts at the bottom left with its values growing
    // upward.
    if (m_viewer.IsVertical()) {
        transform.Rotate(90);
    } else {
        transform.Translate(0, GetSize().height);
    }
    transform.Scale(1, -1);
    transform.Translate(0.5, 0.5);

    // Only the samples within the clip and one step around it.
    const Graphics::CDrawRectangle clip = surface.GetClipping().GetClipExtents();
    // With a clip starting at 100 and a step of 2, samples below 98 are skipped and index 49 is
    // the first kept. The extra step lets the line enter the clip from outside.
    const double skipBelow = clip.x - sampling.step;
    const double firstIndex = std::ceil(skipBelow / sampling.step);
    std::int64_t first = firstIndex > 0 ? static_cast<std::int64_t>(std::min(firstIndex, double(sampling.count))) : 0;
    // The division may round to a neighbouring index, so the two loops settle on the first sample
    // not below the limit, or on the count when there is none.
    while (first > 0 && (first - 1) * sampling.step >= skipBelow)
        --first;
    while (first < sampling.count && first * sampling.step < skipBelow)
        ++first;
    // A clip past the last sample still needs it, for the closing sample.
    sampling.first = std::min(first, sampling.count - 1);
    sampling.end = clip.x + clip.width + sampling.step;

    switch (m_graphStyle) {
    case kLine: DrawLine(surface, sampling); break;
    case kBarGraph: DrawBars(surface, sampling); break;
    case kFilled: DrawFilled(surface, sampling); break;
    default: break;
    }
    surface.RestoreState();
}

double CCurveGraphics::AddSamples(Graphics::IDrawSurface& surface, const CSampling& sampling, bool startWithLine) const
{
    Graphics::IDrawPath& path = surface.GetPath();
    bool line = startWithLine;
    // Stays -1 when no sample is added; real coordinates start at 0, so callers can test for a
    // negative result.
    double last = -1;
    std::int64_t i = sampling.first;
    for (; i < sampling.count; ++i) {
        const double x = i * sampling.step;
        if (!(x < sampling.end))
            break;
        const double y = PlotAt(sampling, x);
        if (line)
            path.LineTo(x, y);
        else
            path.MoveTo(x, y);
        line = true;
        last = x;
    }
    const double right = sampling.along - 1;
    // Only when the samples ran out, not when the clip ended them. 200 pixels at a rate of 0.5
    // have their last sample at 198, so a closing one is added at 199.
    if (i >= sampling.count && last < right && i * sampling.step < sampling.end) {
        path.LineTo(right, PlotAt(sampling, right));
        last = right;
    }
    return last;
}

void CCurveGraphics::DrawLine(Graphics::IDrawSurface& surface, const CSampling& sampling) const
{
    surface.GetPath().Clear();
    if (AddSamples(surface, sampling, false) >= 0)
        surface.StrokePath();
}

void CCurveGraphics::DrawBars(Graphics::IDrawSurface& surface, const CSampling& sampling) const
{
    const double baseline = ClampPlotPixels(
        FixedCurvePosition(m_viewer.GetYConfig().GetDefaultPosition(false)) * (sampling.across - 1));
    // Bounded by the extent rather than the count.
    const double limit = std::min(double(sampling.along), sampling.end);
    for (std::int64_t i = sampling.first;; ++i) {
        const double x = i * sampling.step;
        if (!(x < limit))
            break;
        const double y = PlotAt(sampling, x);
        // A value equal to the default has no bar.
        if (y != baseline)
            Graphics::StrokeLine(surface, Core::C2DDoubleVector(x, baseline), Core::C2DDoubleVector(x, y));
    }
}

void CCurveGraphics::DrawFilled(Graphics::IDrawSurface& surface, const CSampling& sampling) const
{
    const double baseline = ClampPlotPixels(
        FixedCurvePosition(m_viewer.GetYConfig().GetDefaultPosition(false)) * (sampling.across - 1));
    Graphics::IDrawPath& path = surface.GetPath();
    path.Clear();
    // The outline starts on the baseline under the first kept sample, rises to the curve, and
    // drops back under the last point before it is closed.
    path.MoveTo(sampling.first * sampling.step, baseline);
    const double last = AddSamples(surface, sampling, true);
    if (last < 0)
        return;
    path.LineTo(last, baseline);
    path.Close();
    surface.FillPath();
}

bool CCurveGraphics::HitTest(const Core::C2DPoint& point)
{
    const Core::C2DSize size = GetSize();
    if (size.width < 1 || size.height < 1 || m_viewer.GetCaptureObject() == nullptr)
        return false;
    const double position = size.width > 1 ? point.x / (size.width - 1.0) : 0.0;
    const double curve = FixedCurvePosition(m_viewer.GetCurvePosition(position, false));
    const double y = point.y;
    // Rows count downward: at a height of 101, a curve position of 0.25 lies on row 75, and a line
    // is hit from row 73 to 76.
    const double curveY = std::trunc((size.height - 1) * (1 - curve) + 0.5);
    if (m_graphStyle == kLine)
        return curveY - 2 <= y && y < curveY + 2;
    // Between the curve and the baseline, the curve's pixel included.
    const double baseY = std::trunc((size.height - 1) * (1 - m_viewer.GetYConfig().GetDefaultPosition(false)) + 0.5);
    // With the curve on row 75, a baseline on row 100 hits rows 75 to 99, and one on row 50 hits
    // rows 50 to 75.
    return y < baseY ? y >= curveY : y <= curveY;
}

} // namespace Zorvik::DataModel::GUIWidgets
