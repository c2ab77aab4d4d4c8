/*
 * Draws a grid with vertical lines placed by the x configuration and horizontal ones by the y
 * configuration. Draw turns each configuration into an origin and a step between positions,
 * DrawGridAxisLines calls back with a pixel for a line, and the painter strokes it across the
 * whole area. The three line styles serve both axes, while the subdivision count and the enabled
 * flag belong to one axis.
 */
#include "Zorvik/DataModel/GUIWidgets/CGridGraphics.h"

#include "Zorvik/DataModel/GUIWidgets/GraphPositions.h"
#include "Zorvik/DataModel/GUIWidgets/GridAxisLines.h"
#include "Zorvik/DataModel/GUIWidgets/StoreAndRedraw.h"
#include "Zorvik/Graphics/DrawShapes.h"
#include "Zorvik/Graphics/IDrawSurface.h"

#include <cmath>

namespace Zorvik::DataModel::GUIWidgets {

// Draws the lines of one paint, setting a kind's colour and width when the kind changes.
class CGridGraphics::CPainter {
public:
    CPainter(const CGridGraphics& grid, Graphics::IDrawSurface& surface) : m_grid(grid), m_surface(surface) {}

    void DrawVertical(ELineKind kind, int x)
    {
        Apply(kind);
        Graphics::StrokePixelLine(m_surface, Core::C2DPoint(x, 0), Core::C2DPoint(x, m_grid.GetSize().height));
    }
    void DrawHorizontal(ELineKind kind, int y)
    {
        Apply(kind);
        Graphics::StrokePixelLine(m_surface, Core::C2DPoint(0, y), Core::C2DPoint(m_grid.GetSize().width, y));
    }

private:
    void Apply(ELineKind kind)
    {
        // Main and subdivision lines may alternate, so colour and width are set only when the kind
        // differs from the line before. This holds as long as nothing else changes them on the
        // surface during the paint.
        if (kind == m_applied)
            return;
        m_applied = kind;
        const CLineStyle& style = kind == kMain ? m_grid.m_main : kind == kOrigin ? m_grid.m_origin : m_grid.m_subdiv;
        Graphics::SetSourceColor(m_surface, style.color, m_grid.m_opacity);
        m_surface.GetSettings().SetLineWidth(style.width);
    }

    const CGridGraphics& m_grid;
    Graphics::IDrawSurface& m_surface;
    // Matches no kind, so the first line of a paint sets its style.
    int m_applied = -1;
};

namespace {

// The positions of a grid axis within its length: the origin and the step between positions
// (none below two positions), or nothing for an axis without a description or a place.
struct CGridAxisPositions {
    CGridAxisPositions(const Controls::IParamViewerConfig& config, int length)
    {
        // Leaves valid false, so HasSteps and FindOrigin both fail and the axis draws nothing.
        if (config.GetParamInfo() == nullptr)
            return;
        const double visible = config.GetVisiblePositionsCount();
        // A count of -1 is replaced by the length, which gives one position for each pixel.
        count = visible == -1 ? length : visible;
        origin = config.GetDefaultPosition(false);
        valid = std::isfinite(origin) && count > 0;
        // The range from 0 to 1 has one gap fewer than positions: 5 positions give a step of 0.25.
        // A single position divides by zero, so the step may be used only after HasSteps.
        step = 1.0 / (count - 1);
    }
    bool HasSteps() const { return valid && count > 1; }
    // The origin's pixel along the axis, when it lies within.
    bool FindOrigin(int length, int& pixel) const
    {
        // Position 0 falls on the first pixel and 1 on the last: with a length of 101, an origin
        // of 0.5 gives 50.5, cut to 50.
        const double at = std::trunc(origin * (length - 1.0) + 0.5);
        // Tested while still a double, because converting a value outside the range of int is
        // undefined. The negated form also turns NaN away, and pixel keeps its old value on
        // failure.
        if (!valid || !(at >= 0 && at < length))
            return false;
        pixel = static_cast<int>(at);
        return true;
    }

    bool valid = false;
    double count = 0;
    double origin = 0;
    double step = 0;
};

} // namespace

// Both configurations are kept by the axes and must outlive the grid, whose destructor removes its
// listeners from them.
CGridGraphics::CGridGraphics(Controls::IParamViewerConfig& xConfig, Controls::IParamViewerConfig& yConfig)
    : m_x{xConfig}, m_y{yConfig}
{
    GetSizeChangedEvent().AddListener(&m_changeCommand);
    for (CAxis* axis : {&m_x, &m_y}) {
        axis->config.GetZoomChangedEvent()->AddListener(&m_changeCommand);
        axis->config.GetConfigChangedEvent()->AddListener(&m_redrawCommand);
    }
}

CGridGraphics::~CGridGraphics()
{
    GetSizeChangedEvent().RemoveListener(&m_changeCommand);
    for (CAxis* axis : {&m_x, &m_y}) {
        axis->config.GetZoomChangedEvent()->RemoveListener(&m_changeCommand);
        axis->config.GetConfigChangedEvent()->RemoveListener(&m_redrawCommand);
    }
}

void CGridGraphics::SetColor(const Graphics::CRGBColor& color) { StoreAndRedraw(*this, m_main.color, color); }
void CGridGraphics::SetPenStyle(int penStyle) { StoreAndRedraw(*this, m_main.penStyle, penStyle); }
void CGridGraphics::SetLineWidth(double width) { StoreAndRedraw(*this, m_main.width, width); }
void CGridGraphics::SetOriginColor(const Graphics::CRGBColor& color) { StoreAndRedraw(*this, m_origin.color, color); }
void CGridGraphics::SetOriginPenStyle(int penStyle) { StoreAndRedraw(*this, m_origin.penStyle, penStyle); }
void CGridGraphics::SetOriginLineWidth(double width) { StoreAndRedraw(*this, m_origin.width, width); }
void CGridGraphics::SetSubdivColor(const Graphics::CRGBColor& color) { StoreAndRedraw(*this, m_subdiv.color, color); }
void CGridGraphics::SetSubdivPenStyle(int penStyle) { StoreAndRedraw(*this, m_subdiv.penStyle, penStyle); }
void CGridGraphics::SetSubdivLineWidth(double width) { StoreAndRedraw(*this, m_subdiv.width, width); }
void CGridGraphics::SetXSubdivCount(int count) { StoreAndRedraw(*this, m_x.subdivCount, count); }
void CGridGraphics::SetYSubdivCount(int count) { StoreAndRedraw(*this, m_y.subdivCount, count); }
void CGridGraphics::SetXEnabled(bool enabled) { StoreAndRedraw(*this, m_x.enabled, enabled); }
void CGridGraphics::SetYEnabled(bool enabled) { StoreAndRedraw(*this, m_y.enabled, enabled); }

bool CGridGraphics::SetOpacity(double opacity)
{
    // Only stored here; the painter combines it with the colour of a line kind when it applies
    // that kind.
    m_opacity = opacity;
    return true;
}

double CGridGraphics::GetXExtraPixels() const
{
    return GetExtraPixels(m_x.config, GetSize().width);
}

double CGridGraphics::GetYExtraPixels() const
{
    return GetExtraPixels(m_y.config, GetSize().height);
}

void CGridGraphics::Draw(Graphics::IDrawSurface& surface)
{
    const Core::C2DSize size = GetSize();
    if (size.width < 1 || size.height < 1)
        return;
    // Keeps the colour and width set by the painter from reaching whatever is drawn on the surface
    // afterwards.
    surface.SaveState();
    surface.GetSettings().SetLineWidth(1.0);
    CPainter painter(*this, surface);
    const auto kindOf = [](EGridLine line) { return line == kGridMainLine ? kMain : kSubdiv; };

    const CGridAxisPositions x(m_x.config, size.width);
    if (m_x.enabled && x.HasSteps())
        DrawGridAxisLines(x.origin, x.step, size.width, m_x.subdivCount,
                          [&](EGridLine line, int pixel) { painter.DrawVertical(kindOf(line), pixel); });

    const CGridAxisPositions y(m_y.config, size.height);
    int pixel = 0;
    if (m_y.enabled && y.HasSteps()) {
        // The horizontal origin line goes under the lines drawn next, and it needs at least two
        // positions, unlike the vertical one below.
        if (y.FindOrigin(size.height, pixel))
            painter.DrawHorizontal(kOrigin, size.height - 1 - pixel);
        // Positions grow upward.
        DrawGridAxisLines(y.origin, y.step, size.height, m_y.subdivCount, [&](EGridLine line, int along) {
            // Turns a distance from the bottom into a row from the top: with a height of 101, 0
            // becomes row 100 and 100 becomes row 0.
            painter.DrawHorizontal(kindOf(line), size.height - 1 - along);
        });
    }

    // Over every other line; a single position is enough for it.
    if (m_x.enabled && x.FindOrigin(size.width, pixel))
        painter.DrawVertical(kOrigin, pixel);
    surface.RestoreState();
}

} // namespace Zorvik::DataModel::GUIWidgets
